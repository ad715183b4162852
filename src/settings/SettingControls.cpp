/*
 * Describes the settings editor's layout as static tables. Pages form a tree keyed by a
 * SettingPages parent. Groups sit on pages, or inside other groups, by parent name. Controls name
 * their group and mostly one settings key, with per-computer rows in the till table and shop-wide
 * rows in the shop table. Accessors hand the arrays out as spans, and FindSettingControl looks a
 * control up by object name across both control tables. Every link between tables is a plain
 * string, so renaming a page or group means renaming each row that points at it.
 */
#include "SettingControls.h"

namespace {

using K = TControlKind;
using A = TKeyAccess;

// Hint shared by three rows: chkPersistUser in the till table, and chkEnableInvoicingPassword and
// chkOverRing_CashierPwd in the shop table. Each of those rows stores this one pointer, so editing
// the text here changes all three hints at once. Giving one of them its own wording needs a
// separate string. The pointer refers to a string literal, so it stays valid as long as the tables
// that hold it.
const char *const PersistUserHint = "Save re-entering a password when performing actions. Ctrl+L clears the persistant user.";

// Each page row is its parent (a SettingPages value), its object name and its caption, where &
// before a letter marks the Qt mnemonic. Top holds the three main tabs. SpecificComputer and
// AllComputers hold the tabs under them, Program lists General through Updates, and
// PrinterDefinitions holds a single page. Captions repeat ("Printer Setup" twice, "Reports"
// twice), so pages must be told apart by name. tabSpecificComp, tabAll, tabGeneral,
// tabPrinterSetup, tabProgram and tabPrinterDefinitions have no group rows. The printer pages'
// fields come from the link and property controls of PrinterSetup.h.
const TSettingsPage Pages[] = {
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

// Each group row gives its parent by name, then its own name, its caption and a number, with later
// fields set only where a row needs them. A parent may be a page or another group. grpCatButtons,
// grpMenuButtons, grpButtonImages, grpButtonFontSize and grpOther sit inside grpTransactionScreen;
// grpPreview sits inside grpLogo and grpNomad inside grpCreditCard. Parent and child names must
// match exactly. Among the later fields, grpCustomerActivity and grpAutoApply set a flag to true,
// grpGRVOptions carries an upper-case string, and grpCustomerSearch and grpPicklistColumns carry a
// line of text. Control rows name their group in .group, so renaming a group means renaming those
// rows too.
const TSettingsGroup Groups[] = {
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

    {"tabStore", "grpCompany", "Company Settings", 0, 2},
    {"tabStore", "grpPurchaseOrders", "Purchase Orders", 0, 2},

    {"tabHeadOffice", "grpHeadOffice", "", 0},

    {"tabProgGeneral", "grpProgramPreferences", "Program Preferences", 0, 2},
    {"tabProgGeneral", "grpReportPreferences", "Report Preferences", 0},
    {"tabProgGeneral", "grpCustomerActivity", "Customer Activity Periods", 0, 2, nullptr, true},
    {"tabProgGeneral", "grpGlobalPrint", "Global Print Options", 0},

    {"tabProgInvoicing", "grpTables", "Tables", 0},
    {"tabProgInvoicing", "grpProgTransactionScreen", "Transaction Screen", 0},
    {"tabProgInvoicing", "grpAutoApply", "AutoApply Discounts", 0, 1, nullptr, true},

    {"tabProgReports", "grpGeneralReports", "General Report Settings", 0},
    {"tabProgReports", "grpStockCost", "Stock cost calculation", 0},

    {"tabProgCashup", "grpGeneralCashup", "General Cashup Settings", 0},
    {"tabProgCashup", "grpCashupTills", "Till Settings", 0},
    {"tabProgCashup", "grpTillLocking", "Till cannot be LOCKED if", 1},
    {"tabProgCashup", "grpShop", "Shop", 1},

    {"tabProgImaging", "grpImagingGeneral", "General", 0},
    {"tabProgImaging", "grpInvoiceDisplay", "Invoice display", 1},
    {"tabProgImaging", "grpExample", "Example", 1},

    {"tabProgStock", "grpAutoFill", "AutoFill", 0},
    {"tabProgStock", "grpGRVOptions", "GRV Options", 0, 1, nullptr, false, "DISPLAY GRV SETTINGS"},

    {"tabProgSearch", "grpCustomerSearch", "Customer Search", 0, 1, nullptr, false, nullptr, "Include in customer search:"},

    {"tabProgBackup", "grpBackup", "", 0},

    {"tabProgPoleDisplay", "grpPoleDisplay", "", 0},

    {"tabProgPicklists", "grpPicklists", "", 0},
    {"tabProgPicklists", "grpPicklistColumns", "Columns To Use", 0, 1, nullptr, false, nullptr, "Only applies to keyboard interface"},

    {"tabProgUpdates", "grpUpdates", "", 0},

    {"tabNetwork", "grpIPAddresses", "IP Addresses", 0},
};

// clang-format off
const TSettingControl TillControls[] = {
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


// The shop's keys (class "GLOBAL"); the report groups and the IP addresses have no key.
const TSettingControl ShopControls[] = {
    // Store Settings
    {.group = "grpCompany", .name = "txtBusName", .caption = "Business Name", .kind = K::Text, .key = "BUS NAME", .max = 50},
    {.group = "grpCompany", .name = "txtBusBranch", .caption = "Branch", .kind = K::Text, .key = "BUS BRANCH", .max = 50},
    {.group = "grpCompany", .name = "numSquareFeet", .caption = "Store Square Feet", .kind = K::Amount, .key = "StoreSquareFeet",
     .access = A::RoundedInteger, .max = 100000},
    {.group = "grpCompany", .name = "txtVatRegNumber", .caption = "Vat Reg #", .kind = K::Text, .key = "VATREGNUM", .max = 50},
    {.group = "grpCompany", .name = "numVatRate", .caption = "Vat Rate", .kind = K::Amount, .key = "VAT RATE"},
    {.group = "grpCompany", .name = "txtPhoneNumber", .caption = "Telephone #", .kind = K::Text, .key = "PHONE NUM", .max = 50},
    {.group = "grpCompany", .name = "chkDisablePay1", .caption = "Disable 'Pay' on Delivery Invoices", .kind = K::Check,
     .key = "DISABLEPAY"},
    {.group = "grpCompany", .name = "dtpDayBeginsAt", .caption = "Trade Until", .kind = K::Time, .key = "DAY START"},
    {.group = "grpCompany", .name = "dtpFoodPreperationPeriod", .caption = "Food Preperation Period", .kind = K::Time, .key = "FOOD PREP"},
    {.group = "grpCompany", .name = "numDefaultDeliveryChrg", .caption = "Default Delivery Charge", .kind = K::Amount, .key = "DELIV CHG",
     .hidden = true},
    {.group = "grpCompany", .name = "dtpMaxDelivTime", .caption = "Maximum Delivery Time", .kind = K::Time, .key = "MAX DELIV TIME"},
    {.group = "grpCompany", .name = "dtpDeliveryTime", .caption = "Delivery Time", .kind = K::Time, .key = "DELIVERY TIME"},
    {.group = "grpCompany", .name = "numMinDeliveryAmount", .caption = "Min Order Amount For Delivery", .kind = K::Amount, .key = "MIN DELIV"},
    {.group = "grpCompany", .name = "dtpOvenCookTime", .caption = "Oven Cook Time", .kind = K::Time, .key = "OVEN TIME"},
    {.group = "grpCompany", .name = "txtDefaultDialingCode", .caption = "Default Dialing Code:", .kind = K::Text, .key = "DIAL CODE"},
    {.group = "grpCompany", .name = "chkVatExOnInvoice", .caption = "Show Vat Excl on Invoice", .kind = K::Check, .key = "VATEXONINVOICE"},
    {.group = "grpPurchaseOrders", .name = "txtAddress1", .caption = "Address line 1:", .kind = K::Text, .key = "ADDRESS1"},
    {.group = "grpPurchaseOrders", .name = "txtAddress2", .caption = "Address line 2:", .kind = K::Text, .key = "ADDRESS2"},
    {.group = "grpPurchaseOrders", .name = "txtCity", .caption = "City:", .kind = K::Text, .key = "CITY"},
    {.group = "grpPurchaseOrders", .name = "txtAreaCode", .caption = "Area Code:", .kind = K::Text, .key = "AREACODE"},
    {.group = "grpPurchaseOrders", .name = "txtContact", .caption = "Contact:", .kind = K::Text, .key = "CONTACT"},

    // Head Office Settings: the report groups, whose "Default" drives "HO ADVERT" and "HO ROYALTY"
    {.group = "grpHeadOffice", .name = "cboReportGroup", .caption = "Report Group", .kind = K::Choice},
    {.group = "grpHeadOffice", .name = "numAdvertising", .caption = "Advertising %", .kind = K::Amount, .max = 100},
    {.group = "grpHeadOffice", .name = "numRoyalty", .caption = "Royalty %", .kind = K::Amount, .max = 100},

    // Program Settings: General
    {.group = "grpProgramPreferences", .name = "txtStoreMessage", .caption = "Note for all invoices", .kind = K::Text, .key = "STORE MSG",
     .max = 50},
    {.group = "grpProgramPreferences", .name = "txtDeliveryMsg", .caption = "Deliv Driver Message", .kind = K::Text, .key = "DELIV MSG",
     .max = 50, .note = "%1 = Driver Name %2 = Num Of Deliveries"},
    {.group = "grpProgramPreferences", .name = "numMinAltImageValue", .caption = "Min. Value for Alt Image", .kind = K::Amount,
     .key = "ALTIMG  MIN"},
    {.group = "grpProgramPreferences", .name = "numRoundDownTo", .caption = "Round to:", .kind = K::Amount, .key = "ROUNDING",
     .access = A::Absolute},
    {.group = "grpProgramPreferences", .name = "chkCustNotes", .caption = "Customer Notes", .kind = K::Check, .key = "CUST NOTES"},
    {.group = "grpProgramPreferences", .name = "chkEnableAltImage", .caption = "Use Alternate Slip Header", .kind = K::Check,
     .key = "EN ALTIMAGE"},
    {.group = "grpProgramPreferences", .name = "chkEnableInvoicingPassword", .caption = "Enable Seperate Invoicing Password", .kind = K::Check,
     .key = "GEN INV PASSWORD", .hint = PersistUserHint},
    {.group = "grpProgramPreferences", .name = "chkAutoRestartTransaction", .caption = "Auto Restart Transaction", .kind = K::Check,
     .key = "AUTO START TRANS"},
    {.group = "grpProgramPreferences", .name = "chkSaveCreditCardInfo", .caption = "Save Credit Card Info", .kind = K::Check,
     .key = "SAVE CC INFO"},
    {.group = "grpProgramPreferences", .name = "chkHideTotals", .caption = "Hide Transaction Totals", .kind = K::Check, .key = "HIDE TOTS",
     .hidden = true},
    {.group = "grpProgramPreferences", .name = "spinForceChangePassword", .caption = "Force password change every", .kind = K::Spin,
     .key = "GEN FORCE PWD CHANGE", .suffix = "day(s)"},
    {.group = "grpProgramPreferences", .name = "chkOverRing_CashierPwd", .caption = "Prompt for Cashier password for Over-Rings",
     .kind = K::Check, .key = "GEN OR CASHIER PWD", .hint = PersistUserHint},
    {.group = "grpProgramPreferences", .name = "chkNoPrintCollectOnPay", .caption = "Cannot print collect order on pay", .kind = K::Check,
     .key = "NO PRNT COLLECT ON PAY"},
    {.group = "grpProgramPreferences", .name = "chkOperatorOpenTill", .caption = "Only primary operator can open the till", .kind = K::Check,
     .key = "OPERATOR OPEN TILL"},
    {.group = "grpProgramPreferences", .name = "chkInvoiceEditing", .caption = "Enable Editing of Invoices", .kind = K::Check,
     .key = "INVOICE EDITING", .visibleKey = "INV_EDIT_VISIBLE"},
    {.group = "grpReportPreferences", .name = "cboFranchisePrintDevice", .caption = "Franchise Print Device", .kind = K::Device,
     .key = "FRANCH LPT"},
    {.group = "grpCustomerActivity", .name = "spinActive", .caption = "Active Period:", .kind = K::Spin, .key = "CUST ACT", .suffix = "Days",
     .prefix = "0 to"},
    {.group = "grpCustomerActivity", .name = "spinPeriod1", .caption = "Lapsed Period 1:", .kind = K::Spin, .key = "CUST P1",
     .suffix = "Days", .prefix = "Active To"},
    {.group = "grpCustomerActivity", .name = "spinPeriod2", .caption = "Lapsed Period 2:", .kind = K::Spin, .key = "CUST P2",
     .suffix = "Days", .prefix = "Lapsed 1 to"},
    {.group = "grpCustomerActivity", .name = "spinInactive", .caption = "Inactive Days Before Delete", .kind = K::Spin, .key = "CUSTINACT",
     .suffix = "Days"},
    {.group = "grpGlobalPrint", .name = "chkExtendKitchenSlip", .caption = "Print extended kitchen slip", .kind = K::Check,
     .key = "EXTENDKTCHNSLIP"},

    // Program Settings: Invoicing
    {.group = "grpTables", .name = "chkPromptForHeadCount", .caption = "Prompt for Head Count", .kind = K::Check, .key = "HEADCOUNTPROMPT"},
    {.group = "grpTables", .name = "chkWaiterClockoutCheck", .caption = "Prevent a waiter clocking out if they have open tables",
     .kind = K::Check, .key = "WTRCLOCKOUTCHECK"},
    {.group = "grpProgTransactionScreen", .name = "chkClassicKeys", .caption = "Tessaron Classic Keyboard Mode", .kind = K::Check,
     .key = "CLASSIC KEYBOARD"},
    {.group = "grpProgTransactionScreen", .name = "chkPromptNewOperator", .caption = "Auto-Prompt To Add New Till Operators",
     .kind = K::Check, .key = "PROMPT_NEW_OPERATOR"},
    {.group = "grpAutoApply", .name = "chkPriceGrouping", .caption = "Use Price Grouping", .kind = K::Check, .key = "PRICEGROUPING"},

    // Program Settings: Reports
    {.group = "grpGeneralReports", .name = "chkUseTradingDay", .caption = "Use Trading Day for Royalty Report", .kind = K::Check,
     .key = "USE TRADING DAY"},
    {.group = "grpGeneralReports", .name = "chkVatExclReports", .caption = "Show Vat Excl amounts in Sales Reports", .kind = K::Check,
     .key = "VATEXCLREPORTS"},
    {.group = "grpGeneralReports", .name = "chkUseStocktakeTimes", .caption = "Use Stocktake Times in Stock Variance/GP Reports",
     .kind = K::Check, .key = "USE STOCKTAKE TIMES"},
    {.group = "grpGeneralReports", .name = "chkRoyaltyExclDelivChg", .caption = "Exclude Delivery Charges from Royalty Report",
     .kind = K::Check, .key = "ROYALTYEXCLDELIVCHG"},
    {.group = "grpGeneralReports", .name = "chkFCInverseOfGP", .caption = "Calculate GP as Inverse of FC", .kind = K::Check,
     .key = "FCInverseOfGP"},
    {.group = "grpGeneralReports", .name = "chkAutoManStockCalcs", .caption = "Automatically Calculate Manufactured Stock", .kind = K::Check,
     .key = "AutoManStockCalc"},
    {.group = "grpStockCost", .name = "radFixedCost", .caption = "Use fixed stock cost", .kind = K::Radio, .key = "STOCK COST CALC",
     .access = A::AtOnce, .value = 0},
    {.group = "grpStockCost", .name = "radFifoCost", .caption = "Use FIFO for stock costing", .kind = K::Radio, .key = "STOCK COST CALC",
     .access = A::AtOnce, .value = 1},

    // Program Settings: Cashup
    {.group = "grpGeneralCashup", .name = "chkModCashups", .caption = "Modify Old Cashups", .kind = K::Check, .key = "OLD CASHUP"},
    {.group = "grpGeneralCashup", .name = "chkExclExternalLocations", .caption = "Exclude External Locations Sales from Cashup",
     .kind = K::Check, .key = "EXCL EXT LOC SALES", .visibleKey = "EXCL_EXTERNAL_VISIBLE"},
    {.group = "grpGeneralCashup", .name = "chkDrvGetsDelChg", .caption = "Driver Gets Delivery Charge", .kind = K::Check, .key = "DRVDELCHG"},
    {.group = "grpGeneralCashup", .name = "chkBlindCashup", .caption = "Blind Cashup", .kind = K::Check, .key = "BLIND_CASHUP",
     .access = A::AtOnce},
    {.group = "grpCashupTills", .name = "chkSeperateTills", .caption = "Tills Cashed Up Seperately", .kind = K::Check, .key = "SEP TILLS"},
    {.group = "grpCashupTills", .name = "chkDisableEmployeeWages", .caption = "Disable Employee Wages", .kind = K::Check,
     .key = "DISABLE EMPLOYEE WAGES"},
    {.group = "grpCashupTills", .name = "chkDisablePettyCash", .caption = "Disable Petty Cash", .kind = K::Check, .key = "DISABLE PETTY CASH"},
    {.group = "grpTillLocking", .name = "chkInvoicesOutstanding", .caption = "Invoices are outstanding", .kind = K::Check,
     .key = "NO LOCK IF INV OUTSANDING"},
    {.group = "grpTillLocking", .name = "chkTillShiftsOpen", .caption = "Any till shifts are open", .kind = K::Check,
     .key = "NO LOCK IF TILLS OPEN"},
    {.group = "grpTillLocking", .name = "chkDriverCashedUp", .caption = "Drivers are not cashed up", .kind = K::Check,
     .key = "NO LOCK IF DRIVERS UNCASHED"},
    {.group = "grpShop", .name = "chkOneCashup", .caption = "One Shop cashup per day", .kind = K::Check, .key = "ONE SHOP CASHUP PER DAY"},
    {.group = "grpShop", .name = "chkNoTillsIfShopUnposted", .caption = "Cannot open tills if previous days Shop cashup is unposted",
     .kind = K::Check, .key = "NO TILLS IF SHOP UNPOSTED"},

    // Program Settings: Imaging
    {.group = "grpImagingGeneral", .name = "cboImagingMonitor", .caption = "Display monitor", .kind = K::Choice, .key = "IMG MONITOR",
     .choices = "Primary|Secondary|Tertiary"},
    {.group = "grpImagingGeneral", .name = "chkDisplayItemDetails", .caption = "Display Item Details", .kind = K::Check,
     .key = "IMG DISP DETAILS"},
    {.group = "grpImagingGeneral", .name = "colTextColour", .caption = "Text colour", .kind = K::Colour, .key = "IMG TXT COLOUR"},
    {.group = "grpImagingGeneral", .name = "colBackgrndColour", .caption = "Background Colour", .kind = K::Colour, .key = "IMG BCK COLOUR"},
    {.group = "grpImagingGeneral", .name = "numRotateImageDelay", .caption = "Rotate image delay (s)", .kind = K::Amount,
     .key = "IMG ROTATE DELAY", .access = A::RoundedInteger},
    {.group = "grpImagingGeneral", .name = "chkImgDisplayPrice", .caption = "Display price while scrolling", .kind = K::Check,
     .key = "IMG DISP PRICE"},
    {.group = "grpInvoiceDisplay", .name = "txtImgInvItemMsg", .caption = "Invoice Item Message", .kind = K::Text, .key = "IMG INVITEM MSG"},
    {.group = "grpInvoiceDisplay", .name = "txtImagingMessage", .caption = "Invoice Total Message", .kind = K::Text, .key = "IMG MESSAGE"},
    {.group = "grpInvoiceDisplay", .name = "numBrowseImageDelay", .caption = "Browse image delay (s)", .kind = K::Amount,
     .key = "IMG BROWSE DELAY", .access = A::RoundedInteger},
    {.group = "grpInvoiceDisplay", .name = "chkTransparentText", .caption = "Transparent Text", .kind = K::Check, .key = "IMG XPARENT TXT",
     .hidden = true},

    // Program Settings: Stock
    {.group = "grpAutoFill", .name = "chkAutoFillManufStock", .caption = "Auto fill manufactured stock grid", .kind = K::Check,
     .key = "AUTOFILL MANUF STOCK"},
    {.group = "grpAutoFill", .name = "chkAutoFillStockPch", .caption = "Auto fill stock purchases grid", .kind = K::Check,
     .key = "AUTOFILL STOCKPCH"},
    {.group = "grpGRVOptions", .name = "chkGRVForcePriceUpdate", .caption = "Force Stock Price Update", .kind = K::Check,
     .key = "GRV FORCE PRICE UPDATE"},

    // Program Settings: Search
    {.group = "grpCustomerSearch", .name = "chkCustSrchEmail", .caption = "Email", .kind = K::Check, .key = "CUSTSRCHEMAIL"},
    {.group = "grpCustomerSearch", .name = "chkCustSrchCell", .caption = "Cellphone", .kind = K::Check, .key = "CUSTSRCHCELL"},
    {.group = "grpCustomerSearch", .name = "chkCustSrchFirstName", .caption = "First name", .kind = K::Check, .key = "CUSTSRCHFIRSTNAME"},
    {.group = "grpCustomerSearch", .name = "chkCustSrchLastName", .caption = "Last name", .kind = K::Check, .key = "CUSTSRCHLASTNAME"},
    {.group = "grpCustomerSearch", .name = "chkCustSrchCRM", .caption = "CRM", .kind = K::Check, .key = "CUSTSRCHCRM"},

    // Program Settings: Backup (the paths are chosen with the folder browser)
    {.group = "grpBackup", .name = "txtBackupPath1", .caption = "Backup path 1:", .kind = K::Text, .key = "BACKUPPATH1",
     .hint = "Click to clear path"},
    {.group = "grpBackup", .name = "chkAutoBackPath1", .caption = "Auto", .kind = K::Check, .key = "AUTOBACUPPATH1"},
    {.group = "grpBackup", .name = "txtBackupPath2", .caption = "Backup path 2:", .kind = K::Text, .key = "BACKUPPATH2",
     .hint = "Click to clear path"},
    {.group = "grpBackup", .name = "chkAutoBackPath2", .caption = "Auto", .kind = K::Check, .key = "AUTOBACKUPPATH2"},

    // Program Settings: PoleDisplay
    {.group = "grpPoleDisplay", .name = "txtPoleLine1", .caption = "Line 1:", .kind = K::Text, .key = "POLELINE1", .max = 50},

    // Program Settings: Picklists
    {.group = "grpPicklists", .name = "chkEnablePicklist", .caption = "Enable Picklists", .kind = K::Check, .key = "EN PICKLIST"},
    {.group = "grpPicklistColumns", .name = "chkPLCode", .caption = "Code", .kind = K::Check, .key = "PICKLIST COLUMNS",
     .access = A::PicklistFlag, .value = 0},
    {.group = "grpPicklistColumns", .name = "chkPLPrice", .caption = "Price", .kind = K::Check, .key = "PICKLIST COLUMNS",
     .access = A::PicklistFlag, .value = 3},
    {.group = "grpPicklistColumns", .name = "chkPLSize", .caption = "Size", .kind = K::Check, .key = "PICKLIST COLUMNS",
     .access = A::PicklistFlag, .value = 1},

    // Program Settings: Updates
    {.group = "grpUpdates", .name = "spnUpdateCheck", .caption = "Update Check Frequency:", .kind = K::Spin, .key = "CHECKFORUPDATES"},

    // Network Settings
    {.group = "grpIPAddresses", .name = "memIPAddresses", .caption = nullptr, .kind = K::Lines},
};
// clang-format on

}  // namespace

// Splits the row's choices on '|' into list entries in the order written. "Normal|Touchscreen"
// gives two entries, and "(None)|COM1|COM2|COM3|COM4|COM5" gives six with "(None)" first. A null
// choices pointer gives an empty list, not a list with one empty entry.
QStringList TSettingControl::Choices() const
{
    // QString::fromLatin1 reads each byte as one character. The split keeps empty parts, so "A||B"
    // would give three entries, the middle one empty.
    return choices ? QString::fromLatin1(choices).split(u'|') : QStringList();
}

// std::span takes its length from the array, so adding a page row needs no count changed anywhere.
// The rows are static, so callers may keep the spans and row pointers they get.
std::span<const TSettingsPage> SettingsPages()
{
    return Pages;
}

// Same as SettingsPages, over the group table. Groups under one parent come back in the order they
// are listed.
std::span<const TSettingsGroup> SettingsGroups()
{
    return Groups;
}

std::span<const TSettingControl> TillSettingControls()
{
    return TillControls;
}

// Rows for the All Computers tabs. cboReportGroup, numAdvertising and numRoyalty have no key and
// are the names TReportGroupList claims; memIPAddresses has no key either. radFixedCost and
// radFifoCost share "STOCK COST CALC" with .value 0 and 1. chkPLCode, chkPLSize and chkPLPrice
// share "PICKLIST COLUMNS" under PicklistFlag with values 0, 1 and 3. In both cases one stored key
// feeds several controls. Rows with .visibleKey, on invoice editing and on excluding external
// locations, name a second key besides their own.
std::span<const TSettingControl> ShopSettingControls()
{
    // Limits sit on the rows themselves: .max is 50 on several text boxes, 100 on the two
    // head-office percentages and 100000 on the store's square feet.
    return ShopControls;
}

// Looks a control up by object name. It scans the till table and then the shop table, and returns
// the first row whose Name() equals name. A name in both tables would resolve to the till row, and
// a name repeated within one table to its earlier row. The result points into a static table and
// stays valid for the program's lifetime. Each call is a linear scan over both tables.
const TSettingControl *FindSettingControl(const QString &name)
{
    // The braced list holds two spans, which are small views, so building it copies no rows.
    for (auto table : {TillSettingControls(), ShopSettingControls()})
        for (const TSettingControl &c : table)
            if (c.Name() == name)
                return &c;
    // Reached when neither table has a row of that name; callers must test for nullptr before
    // using the result.
    return nullptr;
}
