#include "SettingControls.h"

namespace {

using K = TControlKind;
using A = TKeyAccess;

const char *const PersistUserHint = "Save re-entering a password when performing actions. Ctrl+L clears the persistant user.";

const TPageSpec Pages[] = {
    {SettingPages::Top, "tabSpecificComp", "&Specific Computer"},
    {SettingPages::Top, "tabAll", "&All Computers"},
    {SettingPages::Top, "tabGeneral", "&Printers"},

    {SettingPages::SpecificComputer, "tabInvoicing", "Invoicing Settings"},
    {SettingPages::SpecificComputer, "tabPrinterSettings", "Printer Settings"},
    {SettingPages::SpecificComputer, "tabPrinterSetup", "Printer Setup"},
    {SettingPages::SpecificComputer, "tabTouchScreen", "Touch Screen"},
    {SettingPages::SpecificComputer, "tabDevices", "Devices"},
    {SettingPages::SpecificComputer, "tabReports", "Reports"},
    {SettingPages::SpecificComputer, "tabCreditCard", "Credit Card"},

    {SettingPages::AllComputers, "tabStore", "Store Settings"},
    {SettingPages::AllComputers, "tabHeadOffice", "Head Office Settings"},
    {SettingPages::AllComputers, "tabProgram", "Program Settings"},
    {SettingPages::AllComputers, "tabNetwork", "Network Settings"},

    {SettingPages::Program, "tabProgGeneral", "General"},
    {SettingPages::Program, "tabProgInvoicing", "Invoicing"},
    {SettingPages::Program, "tabProgReports", "Reports"},
    {SettingPages::Program, "tabProgCashup", "Cashup"},
    {SettingPages::Program, "tabProgImaging", "Imaging"},
    {SettingPages::Program, "tabProgStock", "Stock"},
    {SettingPages::Program, "tabProgSearch", "Search"},
    {SettingPages::Program, "tabProgBackup", "Backup"},
    {SettingPages::Program, "tabProgPoleDisplay", "PoleDisplay"},
    {SettingPages::Program, "tabProgPicklists", "Picklists"},
    {SettingPages::Program, "tabProgUpdates", "Updates"},

    {SettingPages::PrinterDefinitions, "tabPrinterDefinitions", "Printer Setup"},
};

const TGroupSpec Groups[] = {
    {"tabInvoicing", "grpInvGeneral", "General", 0},
    {"tabInvoicing", "grpConfirmation", "Confirmation Amounts", 1},
    {"tabInvoicing", "grpDepartment", "Departments", 1},

    {"tabPrinterSettings", "grpPrnGeneral", "General", 0},
    {"tabPrinterSettings", "grpOtherPrinters", "Other Printers", 1},

    {"tabTouchScreen", "grpTransactionScreen", "Transaction Screen", 0},
    {"grpTransactionScreen", "grpCatButtons", "Category Buttons Panel", 0},
    {"grpTransactionScreen", "grpMenuButtons", "Menu/Sizes Buttons Panel", 0},
    {"grpTransactionScreen", "grpButtonImages", "Button Images", 0},
    {"grpTransactionScreen", "grpButtonFontSize", "Button Font Size", 1},
    {"grpTransactionScreen", "grpOther", "Other", 1},
    {"tabTouchScreen", "grpLogo", "Logo", 1},
    {"grpLogo", "grpPreview", "Preview", 0},

    {"tabDevices", "grpTillSettings", "Till Settings", 0, 2},
    {"tabDevices", "grpDevicesPage", "", 0},

    {"tabReports", "grpReportSettings", "Report settings", 0},

    {"tabCreditCard", "grpCreditCard", "Credit Card Reader Settings", 0},
    {"grpCreditCard", "grpNomad", "NOMAD", 0},
};

const TControlSpec TillControls[] = {
    // Invoicing Settings
    {.group = "grpInvGeneral", .name = "cboFormLook", .caption = "Form Look", .kind = K::Choice, .key = "FORM LOOK",
     .access = A::SevenBits, .choices = "Normal|Touchscreen"},
    {.group = "grpInvGeneral", .name = "cboOpeningForm", .caption = "Opening Form", .kind = K::Choice, .key = "OPENING FORM",
     .access = A::SevenBits, .choices = "Main|GUI"},
    {.group = "grpInvGeneral", .name = "cboDefaultTransaction", .caption = "Default Transaction Type", .kind = K::Choice,
     .key = "DEF TRANS TYPE", .choices = "Counter|Collect|Delivery|Table"},
    {.group = "grpInvGeneral", .name = "numTillFloat", .caption = "Float", .kind = K::NumberText, .key = "TILL FLOAT",
     .access = A::FloatTextAsCurrency},
    {.group = "grpInvGeneral", .name = "spinCloseDelay", .caption = "Payment Screen Delay", .kind = K::Spin, .key = "CLOSE DELAY",
     .min = 0, .max = 10},
    {.group = "grpInvGeneral", .name = "chkPersistUser", .caption = "Persist User", .kind = K::Check, .key = "GEN PERSIST USER",
     .hint = PersistUserHint},
    {.group = "grpInvGeneral", .name = "chkConvertToCounter", .caption = "Convert delivery to counter if address fails",
     .kind = K::Check, .key = "CONVERT2COUNTER"},
    {.group = "grpInvGeneral", .name = "chkPromptForCounter", .caption = "Prompt for Name for Counter Deliveries", .kind = K::Check,
     .key = "COUNTER PROMPT NAME"},
    {.group = "grpInvGeneral", .name = "chkDupCustWarning", .caption = "Warn if duplicate customer exists", .kind = K::Check,
     .key = "DUP CUST WARN"},
    {.group = "grpInvGeneral", .name = "chkPromptTransType", .caption = "Prompt For Transaction Type", .kind = K::Check,
     .key = "PROMPT_TRANS_TYPE"},
    {.group = "grpInvGeneral", .name = "chkUseTableNums", .caption = "Use Table Numbers", .kind = K::Check, .key = "INV TBLNUM"},
    {.group = "grpInvGeneral", .name = "spinGridSize", .caption = "Grid Size Modifier", .kind = K::FloatSpin, .key = "GRID_SIZE",
     .min = 1, .max = 10, .step = 0.5},
    {.group = "grpConfirmation", .name = "currNewCustomers", .caption = "New Customers", .kind = K::Amount, .key = "INVCON NEW"},
    {.group = "grpConfirmation", .name = "currOtherCustomers", .caption = "Other Customers", .kind = K::Amount, .key = "INVCON OTH"},
    {.group = "grpDepartment", .name = "chkResetDep", .caption = "Remember Last Selected Department", .kind = K::Check,
     .key = "KEEP_DEP_SEL"},

    // Printer Settings
    {.group = "grpPrnGeneral", .name = "chkPrintNewItemsOnly", .caption = "Only print new items", .kind = K::Check,
     .key = "NEW ITEMS ONLY"},
    {.group = "grpPrnGeneral", .name = "chkGroupItemsOnInvoice", .caption = "Group Items On Invoice", .kind = K::Check,
     .key = "GRP ITEMS ON INV"},
    {.group = "grpPrnGeneral", .name = "chkPromptPrintOnPay", .caption = "Prompt To Print On Payment", .kind = K::Check,
     .key = "PROMPT_PRINT_PAY"},
    {.group = "grpPrnGeneral", .name = "chkPrintAssignedPay", .caption = "Print Assigned Invoices On Payment", .kind = K::Check,
     .key = "PRINT_ASSIGNED_PAY"},
    {.group = "grpPrnGeneral", .name = "chkPrintOnAssignDvr", .caption = "Print On Assigning Driver", .kind = K::Check,
     .key = "DRV INV PR"},
    {.group = "grpPrnGeneral", .name = "chkAllowReprint", .caption = "Allow Reprint", .kind = K::Check, .key = "INV REPRNT"},
    {.group = "grpPrnGeneral", .name = "chkWaiterDetails", .caption = "Print waiter details on slip", .kind = K::Check,
     .key = "WAITER DETAILS"},
    {.group = "grpPrnGeneral", .name = "chkPrintGratuityLine", .caption = "Print gratuity line", .kind = K::Check,
     .key = "GRATUITY LINE"},
    {.group = "grpPrnGeneral", .name = "chkPrintSurvey", .caption = "Print Customer Survey", .kind = K::Check, .key = "PRINT_SURVEY"},
    {.group = "grpPrnGeneral", .name = "cboFormType", .caption = "Paper Type", .kind = K::Choice, .key = "INVFRMTYPE",
     .choices = "New|Custom"},
    {.group = "grpPrnGeneral", .name = "spinCopies", .caption = "Copies", .kind = K::Spin, .key = "INV COPIES", .min = 0, .max = 20},
    {.group = "grpOtherPrinters", .name = "cboPrntReportDevice", .caption = "Report", .kind = K::Device, .key = "PREPRT DEV"},
    {.group = "grpOtherPrinters", .name = "cboPrntLabelDevice", .caption = "Label", .kind = K::Device, .key = "PLABEL DEV"},
    {.group = "grpOtherPrinters", .name = "txtLabelMargin", .caption = "Label Margin", .kind = K::NumberText,
     .key = "PRINT LABEL MARGIN"},
    {.group = "grpOtherPrinters", .name = "chkLabelsSideBySide", .caption = "Side-by-side", .kind = K::Check,
     .key = "PRINT SIDEBYSIDE"},

    // Touch Screen
    {.group = "grpCatButtons", .name = "spinCatRows", .caption = "Rows", .kind = K::Spin, .key = "TS CAT ROWS"},
    {.group = "grpCatButtons", .name = "spinCatCols", .caption = "Cols", .kind = K::Spin, .key = "TS CAT COLS"},
    {.group = "grpMenuButtons", .name = "spinMenuRows", .caption = "Rows", .kind = K::Spin, .key = "TS MENU ROWS"},
    {.group = "grpMenuButtons", .name = "spinMenuCols", .caption = "Cols", .kind = K::Spin, .key = "TS MENU COLS"},
    {.group = "grpButtonImages", .name = "chkDisplayButtonImages", .caption = "Display", .kind = K::Check,
     .key = "TS DISP BTN IMAGES"},
    {.group = "grpButtonFontSize", .name = "cboBtnFontSize", .caption = nullptr, .kind = K::Choice, .key = "BTN FONT SIZE",
     .choices = "Small|Medium|Large"},
    {.group = "grpOther", .name = "chkKeepListOpen", .caption = "Keep List Open", .kind = K::Check, .key = "KEEP LIST OPEN"},
    {.group = "grpOther", .name = "chkOverlapButtons", .caption = "Overlap Buttons", .kind = K::Check, .key = "OVERLAP BUTTONS"},
    {.group = "grpOther", .name = "chkTchTracker", .caption = "Use Large Order Scroller", .kind = K::Check, .key = "GRID_TRACKER"},
    {.group = "grpLogo", .name = "txtLogoPath", .caption = "Filename", .kind = K::Text, .key = "LOGO PATH", .access = A::LogoPath,
     .hint = "Click to clear"},
    {.group = "grpLogo", .name = "chkDisplayLogo", .caption = "Display", .kind = K::Check, .key = "DISPLAY LOGO"},
    {.group = "grpLogo", .name = "chkLogoStretch", .caption = "Stretch", .kind = K::Check, .key = "LOGO STRETCH"},

    // Devices
    {.group = "grpTillSettings", .name = "cboTillDevice", .caption = "Till Drawer Device", .kind = K::Device, .key = "TILL COM"},
    {.group = "grpTillSettings", .name = "cboInvMonitor", .caption = "Monitor", .kind = K::Choice, .key = "INV MONITOR",
     .choices = "Primary|Secondary|Tertiary"},
    {.group = "grpTillSettings", .name = "chkUseFingerPrint", .caption = "Use Fingerprint for Invoicing", .kind = K::Check,
     .key = "GEN USE FINGERPRINT"},
    {.group = "grpTillSettings", .name = "chkUseFingerPrintBO", .caption = "Use Fingerprint for BackOffice", .kind = K::Check,
     .key = "GEN USE FINGERPRINT BO"},
    {.group = "grpTillSettings", .name = "colKitchenItemTextColour", .caption = "Kitchen Item Font", .kind = K::Colour,
     .key = "KI TEXT COLOUR"},
    {.group = "grpTillSettings", .name = "colKitchenItemBackColour", .caption = "Kitchen Item Background", .kind = K::Colour,
     .key = "KI BACK COLOUR"},
    {.group = "grpTillSettings", .name = "txtImagingIP", .caption = "Imaging IP Address", .kind = K::Text, .key = "IMAGING IP"},
    {.group = "grpTillSettings", .name = "chkLogTimes", .caption = "Log System Times", .kind = K::Check, .key = "LOG TIMES"},
    {.group = "grpTillSettings", .name = "cboPoleDisplay", .caption = "Pole Display Device", .kind = K::Choice, .key = "INV POLE",
     .access = A::ZeroWhenUnreadable, .choices = "(None)|COM1|COM2|COM3|COM4|COM5"},
    {.group = "grpTillSettings", .name = "cboPoleMake", .caption = "Pole Display Make", .kind = K::Choice, .key = "INV POLEMAKE",
     .choices = "(None)|LCD DSP Display|CD5220/6220 Display|PD-2100/2200 Display"},
    {.group = "grpTillSettings", .name = "chkAutoShowBarCode", .caption = "Auto-Prompt for Barcode Scanner", .kind = K::Check,
     .key = "GEN AUTO BARCODE"},
    {.group = "grpDevicesPage", .name = "txtPhoneExtension", .caption = "Phone Extension:", .kind = K::Text, .key = "PHONE EXTENSION"},
    {.group = "grpDevicesPage", .name = "spinRingingTimeout", .caption = "CLI Ringing Timeout:", .kind = K::Spin,
     .key = "CLI RING TIMEOUT", .suffix = "seconds"},

    // Reports
    {.group = "grpReportSettings", .name = "chkSlipReports", .caption = "Use slip printer reports", .kind = K::Check,
     .key = "SLIP REPORTS"},

    // Credit Card
    {.group = "grpCreditCard", .name = "chkCCGratuityPrompt", .caption = "Prompt for Gratuity Amount", .kind = K::Check,
     .key = "CCGRATUITYPROMPT"},
    {.group = "grpNomad", .name = "chkCCNomad", .caption = "Use NOMAD", .kind = K::Check, .key = "CCNOMAD"},
    {.group = "grpNomad", .name = "chkNOMADAuthPrompt", .caption = "Prompt for authorisation code", .kind = K::Check,
     .key = "CCNOMADAUTH"},
    {.group = "grpNomad", .name = "chkCCNomadBudget", .caption = "Prompt for Budget Period", .kind = K::Check, .key = "CCNOMADBUDGET"},
    {.group = "grpNomad", .name = "txtNomadDLLPath", .caption = "Nomad DLL Path:", .kind = K::Text, .key = "CCNOMADDLLPATH"},
    {.group = "grpNomad", .name = "chkNOMADUseRemote", .caption = "Connect to Remote Gateway", .kind = K::Check,
     .key = "CCNOMADUSEREMOTE", .hidden = true},
    {.group = "grpNomad", .name = "txtNomadRemoteAddress", .caption = nullptr, .kind = K::Text, .key = "CCNOMADREMOTEADDR",
     .hidden = true},
    {.group = "grpNomad", .name = "chkNomadIsGateway", .caption = "Is Remote Gateway", .kind = K::Check, .key = "CCNOMADGATEWAY",
     .hidden = true},
};

} // namespace

QStringList TControlSpec::Choices() const
{
    return choices ? QString::fromLatin1(choices).split(u'|') : QStringList();
}

std::span<const TPageSpec> SettingsPages()
{
    return Pages;
}

std::span<const TGroupSpec> SettingsGroups()
{
    return Groups;
}

std::span<const TControlSpec> TillSettingControls()
{
    return TillControls;
}

std::span<const TControlSpec> ShopSettingControls()
{
    return {};
}

const TControlSpec *FindSettingControl(const QString &name)
{
    for (auto table : {TillSettingControls(), ShopSettingControls()})
        for (const TControlSpec &c : table)
            if (c.Name() == name)
                return &c;
    return nullptr;
}
