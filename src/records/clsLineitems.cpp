/*
 * Keeps an invoice's lines and the running sums over them in step. Each TLineitemItem moves its
 * collection's line-total, line-discount, invoice-discount and tagged sums by the difference
 * whenever one of its amounts changes, through Replace and ReplaceLineTotal, so no sum needs a
 * rescan. Loaded applies a row's stored amounts through those same setters, and Update writes a
 * line as an insert only. TLineitem loads one invoice's lines together with joined price-list,
 * category and stock-location data. It also offers full recomputations, and it relinks child lines
 * to the main line above them.
 */
#include "clsLineitems.h"

#include "base/clsEVxException.h"
#include "base/modUtils.h"

using namespace RecordColumns;

namespace {

constexpr int SuiteText = EmptyWhenNul | NulWhenBlank;  // the one-NUL "empty" text of LineItem
// A line with this tag stays out of the tagged total; CountsTagged, SetTagged, SetTag and
// ComputeTaggedTotal all test for it.
const QString DoNotTotal = QStringLiteral("DR");
// Loaded sets the tagged flag when it reads this tag back.
const QString TaggedMark = QStringLiteral("*");

// The named parameters are filled by BindColumns from InsertColumns, except Linenum, ParentLineNum
// and Status, which Update binds itself.
const QString InsertSql = QStringLiteral(
    "INSERT INTO Lineitem (InvoiceNum,fkPicklistsID,Linenum,Date,TimeStampCooked,Quantity,Code,ItemDesc,Size,  Price,LineTotal,"
    "LineDisc,InvDisc,Tag,Mod,DiscCode,DiscSeq,ParentLineNum,GroupID,Status,PreVoid,ADCUpload) VALUES(:InvoiceNum,:fkPicklistsID,"
    ":Linenum,:Date,:TimeStampCooked,:Quantity,:Code,  :ItemDesc,:Size,:Price,:LineTotal,:LineDisc,:InvDisc,:Tag,:Mod, :DiscCode,"
    ":DiscSeq,:ParentLineNum,:GroupID,:Status,:PreVoid,:ADCUpload)");

}  // namespace

// Columns every LineItem row has, read as they are.
const TColumn<TLineitemItem> TLineitemItem::StoredColumns[] = {
    {"LineitemID", &TLineitemItem::LineitemID},
    {"Size", &TLineitemItem::Size, SuiteText},
    {"ItemDesc", &TLineitemItem::ItemDesc, SuiteText},
    {"InvoiceNum", &TLineitemItem::InvoiceNum},
    {"fkPicklistsID", &TLineitemItem::fkPicklistsID, 0, -1},
    {"ParentLineNum", &TLineitemItem::ParentLineNum, 0, -1},
    {"Date", &TLineitemItem::Date, DateTime},
    {"LineCostTotal", &TLineitemItem::LineCostTotal},
    {"Mod", &TLineitemItem::Mod},
    {"DiscCode", &TLineitemItem::DiscCode},
    {"Code", &TLineitemItem::Code, SuiteText},
    {"DiscSeq", &TLineitemItem::DiscSeq},
    {"GroupID", &TLineitemItem::GroupID},
    {"Grouping", &TLineitemItem::Grouping},
    {"Status", &TLineitemItem::Status, EmptyWhenNul},
    {"PreVoid", &TLineitemItem::PreVoid},
    {"ADCUpload", &TLineitemItem::ADCUpload},
};

// Columns read only when the query supplies them (the joins of LoadForInvoice).
const TColumn<TLineitemItem> TLineitemItem::JoinedColumns[] = {
    {"TimeStampCooked", &TLineitemItem::TimeStampCooked, DateTime},
    {"NoInvPrint", &TLineitemItem::NoInvPrint},
    {"CategoryDescription", &TLineitemItem::CategoryDescription, EmptyWhenNul},
    {"TransactionFontClr", &TLineitemItem::TransactionFontClr},
    {"TransactionIndent", &TLineitemItem::TransactionIndent},
    {"Recipe", &TLineitemItem::Recipe},
    {"StockLocationID", &TLineitemItem::StockLocationID},
    {"StockLocationStr", &TLineitemItem::StockLocationStr, EmptyWhenNul},
    {"CatMenuCode", &TLineitemItem::CatMenuCode},
};

// The columns of the insert; Linenum, ParentLineNum and Status are bound on their own.
const TColumn<TLineitemItem> TLineitemItem::InsertColumns[] = {
    {"InvoiceNum", &TLineitemItem::InvoiceNum},
    {"fkPicklistsID", &TLineitemItem::fkPicklistsID},
    {"Date", &TLineitemItem::Date, DateTime},
    {"TimeStampCooked", &TLineitemItem::TimeStampCooked, DateTime},
    {"Quantity", &TLineitemItem::m_quantity},
    {"Code", &TLineitemItem::Code, SuiteText},
    {"ItemDesc", &TLineitemItem::ItemDesc, SuiteText},
    {"Size", &TLineitemItem::Size, SuiteText},
    {"Price", &TLineitemItem::m_price},
    {"LineTotal", &TLineitemItem::m_lineTotal},
    {"LineDisc", &TLineitemItem::m_lineDisc},
    {"InvDisc", &TLineitemItem::m_invDisc},
    {"Tag", &TLineitemItem::m_tag, SuiteText},
    {"Mod", &TLineitemItem::Mod},
    {"DiscCode", &TLineitemItem::DiscCode},
    {"DiscSeq", &TLineitemItem::DiscSeq},
    {"GroupID", &TLineitemItem::GroupID},
    {"PreVoid", &TLineitemItem::PreVoid},
    {"ADCUpload", &TLineitemItem::ADCUpload},
};

// ---- TLineitemItem

TLineitemItem::TLineitemItem(TRootCollection *collection) : TColumnRecord(collection, StoredColumns)
{
    // The rate is taken before ResetFields, which leaves it alone. With no collection it stays 0,
    // and Excl then returns amounts unchanged.
    if (TLineitem *lines = Lines())
        m_vatRate = lines->VatRate;
    ResetFields();
    // Set after ResetFields, which clears the tag. A fresh line is untagged, so no sum moves.
    m_tag = QStringLiteral("N");
}

TLineitemItem::~TLineitemItem()
{
    // Takes this line's total and discounts out of the collection's sums before the line goes.
    LeaveSums();  // the vector that holds the line is not touched from here
    for (TLineitemItem *child : std::as_const(m_children))
        child->m_parentLine = nullptr;  // no dangling parent: the child keeps its number
    // Drops this line from its parent's child list, so the parent never points back at a freed
    // line.
    if (m_parentLine)
        m_parentLine->m_children.removeAll(this);
}

TLineitem *TLineitemItem::Lines() const
{
    // Null when the line is in no collection; every sum update is then skipped.
    return dynamic_cast<TLineitem *>(Collection());
}

bool TLineitemItem::CountsTagged() const
{
    return Tagged() && m_tag != DoNotTotal;
}

Currency TLineitemItem::Excl(Currency amount) const
{
    // Example: a rate of 14 gives 1.14, so 114.00 becomes 100.00. A rate at or below -100 gives no
    // positive divisor, and the amount comes back unchanged.
    const double divisor = 1.0 + m_vatRate / 100.0;
    return divisor > 0 ? amount.MulDouble(1.0 / divisor) : amount;
}

void TLineitemItem::ReplaceLineTotal(Currency value)
{
    // The tagged total moves first, while m_lineTotal still holds the old value that the
    // difference needs.
    if (CountsTagged())
        if (TLineitem *lines = Lines())
            lines->m_taggedTotal += value - m_lineTotal;
    Replace(m_lineTotal, &TLineitem::m_linesTotal, value);
}

void TLineitemItem::Replace(Currency &amount, Currency TLineitem::*sum, Currency value)
{
    // Example: a line going from 30.00 to 50.00 adds 20.00 to a sum of 100.00, giving 120.00.
    // Without a collection only the field changes.
    if (TLineitem *lines = Lines())
        lines->*sum += value - amount;
    amount = value;
}

void TLineitemItem::LeaveSums()
{
    ReplaceLineTotal({});
    Replace(m_lineDisc, &TLineitem::m_linesDisc, {});
    Replace(m_invDisc, &TLineitem::m_linesInvDisc, {});
}

void TLineitemItem::ResetFields()
{
    // Untagging first, through the override, takes this line's total out of the tagged total while
    // the line still carries it.
    SetTagged(false);
    TColumnRecord::ResetFields();
    ClearColumns<TLineitemItem>(*this, JoinedColumns);
    m_quantity = 0;
    m_price = {};
    // The amounts go to 0 through LeaveSums, so the collection's sums drop them.
    LeaveSums();
    m_vatExcl = m_lineTotalExcl = m_invDiscExcl = m_lineDiscExcl = {};
    m_tag.clear();
    m_newItem = true;
    SetParentLine(nullptr);
    Printers.clear();
}

void TLineitemItem::Loaded(TAdoQuery &dataset)
{
    ReadPresentColumns<TLineitemItem>(*this, dataset, JoinedColumns);
    const auto field = [&dataset](const char *name) { return dataset.FieldByName(QLatin1String(name)); };
    const auto stored = [&dataset](const char *name) {
        // True only when the column exists and is not NULL, so a missing or NULL value keeps the
        // present one.
        return dataset.HasField(QLatin1String(name)) && !dataset.FieldByName(QLatin1String(name)).IsNull();
    };
    // The line's own rate first, so that every amount without VAT is taken at that rate.
    if (stored("LineVatRate"))
        m_vatRate = field("LineVatRate").AsFloat();
    // Quantity comes before price, so SetPrice computes the total from both. Example: quantity 2
    // and price 10.00 give 20.00, which a stored total of 18.00 then replaces.
    SetQuantity(field("Quantity").AsFloat());
    SetPrice(field("Price").AsCurrency());
    SetLineTotal(field("LineTotal").AsCurrency());  // the stored total wins over quantity x price
    SetLineDisc(field("LineDisc").AsCurrency());
    // If both stored discounts are positive, this call clears the line discount just set, so only
    // the invoice discount remains.
    SetInvDisc(field("InvDisc").AsCurrency());
    // The tag is set before the flag: with tag "*", SetTagged below adds the line total once.
    SetTag(ReadText(field("Tag"), EmptyWhenNul));
    if (m_tag == TaggedMark)
        SetTagged(true);
    // A stored VAT-exclusive unit price overrides the one SetPrice derived from the rate.
    if (stored("VatExcl"))
        SetVatExcl(field("VatExcl").AsCurrency());
    // A loaded line is not new, so RecomputeTotals(true) leaves it out.
    m_newItem = false;
}

void TLineitemItem::SetTagged(bool value)
{
    // Only a real change moves the sum, so setting the same flag twice never counts the line
    // twice.
    if (value != Tagged() && m_tag != DoNotTotal)
        if (TLineitem *lines = Lines())
            lines->m_taggedTotal += value ? m_lineTotal : -m_lineTotal;
    TColumnRecord::SetTagged(value);
}

void TLineitemItem::SetTag(const QString &value)
{
    // Compared before and after, so only a tagged line moving into or out of "DR" shifts the
    // tagged total.
    const bool counted = CountsTagged();
    m_tag = value;
    if (counted != CountsTagged())
        if (TLineitem *lines = Lines())
            lines->m_taggedTotal += counted ? -m_lineTotal : m_lineTotal;
}

void TLineitemItem::SetQuantity(double value)
{
    m_quantity = value;
    ReplaceLineTotal(m_price.MulDouble(value));
    m_lineTotalExcl = m_vatExcl.MulDouble(value);
}

void TLineitemItem::SetPrice(Currency value)
{
    m_price = value;
    ReplaceLineTotal(value.MulDouble(m_quantity));
    // The exclusive unit price follows at the line's current rate, replacing any value given to
    // SetVatExcl.
    SetVatExcl(Excl(value));
}

void TLineitemItem::SetVatExcl(Currency value)
{
    m_vatExcl = value;
    m_lineTotalExcl = value.MulDouble(m_quantity);
}

void TLineitemItem::SetLineTotal(Currency value)
{
    if (value != m_lineTotal)
        ReplaceLineTotal(value);
}

void TLineitemItem::SetDiscount(Currency value, Currency &amount, Currency &excl, Currency TLineitem::*sum,
                                void (TLineitemItem::*clearOther)(Currency))
{
    // An unchanged value returns at once. This also ends the mutual call, because clearing an
    // already-zero discount stops here.
    if (value == amount)
        return;
    // Example: with an invoice discount of 3.00, a line discount of 5.00 first calls
    // SetInvDisc(0), which takes 3.00 out of its sum. A zero or negative value leaves the other
    // discount as it is.
    if (value > Currency())
        (this->*clearOther)({});
    excl = Excl(value);
    Replace(amount, sum, value);
}

void TLineitemItem::SetLineDisc(Currency value)
{
    SetDiscount(value, m_lineDisc, m_lineDiscExcl, &TLineitem::m_linesDisc, &TLineitemItem::SetInvDisc);
}

void TLineitemItem::SetInvDisc(Currency value)
{
    SetDiscount(value, m_invDisc, m_invDiscExcl, &TLineitem::m_linesInvDisc, &TLineitemItem::SetLineDisc);
}

void TLineitemItem::SetNewItem(bool value)
{
    m_newItem = value;
    if (value)
        SetModified(false);
}

void TLineitemItem::SetParentLine(TLineitemItem *line)
{
    if (line == m_parentLine)
        return;
    // The line leaves its old parent's list before joining the new one, so it sits in at most one
    // child list.
    if (m_parentLine)
        m_parentLine->m_children.removeAll(this);
    m_parentLine = line;
    if (line)
        line->m_children.append(this);
}

int TLineitemItem::CurrentParentLineNum() const
{
    if (!m_parentLine)
        return ParentLineNum;
    // The parent's index serves as the number only when both lines share a collection.
    return m_parentLine->Collection() && m_parentLine->Collection() == Collection() ? m_parentLine->Index() : -1;
}

int TLineitemItem::GetParentLineNum()
{
    ParentLineNum = CurrentParentLineNum();
    return ParentLineNum;
}

void TLineitemItem::Clone(const TRootCollectionItem &source)
{
    CloneColumns(source);
    // Untagged before the amounts change, so ReplaceLineTotal below leaves the tagged total alone.
    SetTagged(false);
    auto *s = dynamic_cast<const TLineitemItem *>(&source);
    if (!s)
        return;
    CopyColumns<TLineitemItem>(*this, *s, JoinedColumns);
    m_tag = s->m_tag;  // while untagged: no sum depends on it
    m_quantity = s->m_quantity;
    m_price = s->m_price;
    // Going through Replace lets this collection's sums take the difference to the source's
    // amounts.
    ReplaceLineTotal(s->m_lineTotal);
    Replace(m_lineDisc, &TLineitem::m_linesDisc, s->m_lineDisc);
    Replace(m_invDisc, &TLineitem::m_linesInvDisc, s->m_invDisc);
    m_vatExcl = s->m_vatExcl;
    m_lineTotalExcl = s->m_lineTotalExcl;
    m_invDiscExcl = s->m_invDiscExcl;
    m_lineDiscExcl = s->m_lineDiscExcl;
    m_vatRate = s->m_vatRate;
    m_newItem = s->m_newItem;
    // The parent by number: the copy may stand in another collection.
    ParentLineNum = s->CurrentParentLineNum();
    SetParentLine(nullptr);
    Printers.AssignList(s->Printers);
}

int TLineitemItem::Delete()
{
    return 0;
}

int TLineitemItem::Update()
{
    // A line that is already stored and unchanged sends nothing and returns 0.
    if (!Modified() && !IsNew())
        return 0;
    SetStatement(InsertSql);
    BindColumns<TLineitemItem>(AdoCommand, *this, InsertColumns);
    AdoCommand.ParamByName(QStringLiteral("Linenum")).SetInteger(Linenum());
    AdoCommand.ParamByName(QStringLiteral("ParentLineNum")).SetInteger(GetParentLineNum());
    TParameter &status = AdoCommand.ParamByName(QStringLiteral("Status"));
    // A blank or whitespace-only status is stored as NULL.
    if (TrimBlanks(Status).isEmpty())
        status.SetNull(TFieldType::String);
    else
        status.SetString(Status);
    int noKey = 0;
    return Execute(nullptr, noKey, TReadBack::WhenWritten);
}

// ---- TLineitem

TLineitem::~TLineitem()
{
    Clear();  // while the sums the lines leave still exist
}

int TLineitem::Populate(TAdoQuery *dataset)
{
    if (!dataset)
        throw EVxException(QStringLiteral("Cannot call TLineitem.Populate with a nil DataSet parameter"),
                           QStringLiteral("TLineitem.Populate"));
    const int position = dataset->RecNo();
    int added = 0;
    for (dataset->First(); !dataset->Eof(); dataset->Next()) {
        Add()->Populate(dataset);
        ++added;
    }
    dataset->First();
    for (int i = 0; i < position && !dataset->Eof(); ++i)
        dataset->Next();
    return added;
}

void TLineitem::Clear()
{
    TCollectionDBOf::Clear();
    // Every sum is zeroed after the base clear, including m_netTotal, which no line setter moves.
    m_linesTotal = m_linesDisc = m_taggedTotal = m_linesInvDisc = m_netTotal = {};
}

void TLineitem::ResetFlags()
{
    TCollectionDBOf::ResetFlags();
    m_taggedTotal = {};  // every line untagged at once, without the lines' setters
}

bool TLineitem::LoadForInvoice(int invoiceNum)
{
    AdoQuery.Close();
    // The left joins keep lines that have no price-list, category or stock-location row; their
    // joined columns come back NULL.
    AdoQuery.SQL() = QStringList{
        QStringLiteral("SELECT LineItem.*, StockLocation.ID AS StockLocationID, StockLocation.Description AS StockLocationStr,"),
        QStringLiteral(
            "CatMenu.Description AS CategoryDescription, CatMenu.TransactionFontClr, CatMenu.TransactionIndent, CatMenu.CatMenuCode,"),
        QStringLiteral("Prices.NoInvPrint, Prices.Recipe"),
        QStringLiteral("\tFROM LineItem"),
        QStringLiteral("\t\tLEFT OUTER JOIN prices ON"),
        QStringLiteral("\t\t\tLineItem.Code = Prices.Code"),
        QStringLiteral("\t\tLEFT OUTER JOIN CatMenu ON Prices.CatMenuCode=CatMenu.CatMenuCode"),
        QStringLiteral("LEFT JOIN StockLocation ON Prices.fkStockLocationID = StockLocation.ID"),
        QStringLiteral("WHERE InvoiceNum = :InvoiceNum"),
        QStringLiteral("ORDER BY LineNum ASC"),
    };
    AdoQuery.ParamByName(QStringLiteral("InvoiceNum")).SetInteger(invoiceNum);
    int added = 0;
    try {
        AdoQuery.Open();
        added = Populate(&AdoQuery);
    } catch (...) {
        AdoQuery.Close();
        throw;
    }
    AdoQuery.Close();
    return added > 0;
}

Currency TLineitem::ComputeTaggedTotal()
{
    Currency total;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Tagged() && Items(i)->Tag() != DoNotTotal)
            total += Items(i)->LineTotal();
    // Written over the running tagged total.
    m_taggedTotal = total;
    return total;
}

void TLineitem::RecomputeTotals(bool newOnly)
{
    Currency total, net;
    for (int i = 0; i < Count(); ++i) {
        const TLineitemItem *line = Items(i);
        // Example: lines of 20.00 (new, invoice discount 2.00) and 30.00 (stored) give 20.00 and
        // 18.00 with newOnly, and 50.00 and 48.00 without.
        if (newOnly && !line->NewItem())
            continue;
        total += line->LineTotal();
        net += line->LineTotal() - line->InvDisc();
    }
    m_linesTotal = total;
    m_netTotal = net;
}

Currency TLineitem::ExclTotal() const
{
    Currency total;
    for (int i = 0; i < Count(); ++i)
        total += Items(i)->LineTotalExcl() - Items(i)->LineDiscExcl();
    return total;
}

Currency TLineitem::InvDiscExclTotal() const
{
    Currency total;
    for (int i = 0; i < Count(); ++i)
        total += Items(i)->InvDiscExcl();
    return total;
}

void TLineitem::RelinkChildren()
{
    int mainLine = -1;
    for (int i = 0; i < Count(); ++i) {
        TLineitemItem *line = Items(i);
        // GetParentLineNum stores the current number before it is tested.
        if (line->GetParentLineNum() < 0) {
            mainLine = i;
            continue;
        }
        // Example: numbers -1, 5, -1, 5 become -1, 0, -1, 2. A child before any main line gets 0.
        line->ParentLineNum = std::max(mainLine, 0);
        line->SetParentLine(nullptr);
    }
}

int TLineitem::CountDescribed() const
{
    int described = 0;
    for (int i = 0; i < Count(); ++i)
        described += Items(i)->ItemDesc.isEmpty() ? 0 : 1;
    return described;
}
