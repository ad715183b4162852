/*
 * Tests TPayment and its tenders with no database. The tests show how change and outstanding
 * follow from the amount due and every tender, and when OnCalc, OnDetailsChanged and OnValidated
 * fire. They also cover card number length by type, expiry checks, and Assign and Reset. Money
 * parses decimal text into Currency, and DateClock pins today's date so the expiry results depend
 * only on the date each case gives.
 */
#include "records/Payment.h"

#include <gtest/gtest.h>

namespace {

Currency Money(const char *text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

// Fixes today's date for the expiry checks.
class DateClock {
public:
    // Sets the clock to noon on the given date until the object is destroyed.
    explicit DateClock(int year, int month, int day)
    {
        const TDateTime at = DateTimes::EncodeDateTime(year, month, day, 12, 0);
        DateTimes::SetClock([at] { return at; });
    }
    // Passing an empty function clears the pinned clock so later tests do not see it.
    ~DateClock() { DateTimes::SetClock({}); }
};

}  // namespace

TEST(Payment, ChangeOrOutstandingFromEveryTender)
{
    // Change is the tenders above the amount due and outstanding is the amount still short. For
    // example, 60 + 40 against 99.99 leaves 0.01 change, and with nothing tendered all of 12.3456
    // is outstanding, four decimals kept.
    const struct {
        const char *name;
        const char *due, *cash, *card, *cheque, *debit;
        const char *change, *outstanding;
    } cases[] = {
        {"cash over the amount due gives change", "105.00", "110.00", "0", "0", "0", "5.00", "0"},
        {"cash and card short of it leave the rest outstanding", "105.00", "50.00", "40.00", "0", "0", "0", "15.00"},
        {"exact tenders leave neither", "105.00", "5.00", "50.00", "30.00", "20.00", "0", "0"},
        {"cheque and debit payment count like cash", "99.99", "0", "0", "60.00", "40.00", "0.01", "0"},
        {"nothing tendered leaves all of it outstanding", "12.3456", "0", "0", "0", "0", "0", "12.3456"},
    };
    for (const auto &c : cases) {
        TPayment payment;
        payment.SetAmountDue(Money(c.due));
        payment.SetTendered(Money(c.cash));
        payment.CreditCard.SetAmount(Money(c.card));
        payment.Cheque.SetAmount(Money(c.cheque));
        payment.DebitPayment.SetAmount(Money(c.debit));
        EXPECT_EQ(payment.Change(), Money(c.change)) << c.name;
        EXPECT_EQ(payment.Outstanding(), Money(c.outstanding)) << c.name;
    }
}

TEST(Payment, RecalculatesOnlyWhenAnAmountChanges)
{
    TPayment payment;
    int calcs = 0;
    payment.OnCalc = [&calcs] { ++calcs; };
    payment.SetAmountDue(Money("105.00"));
    payment.SetTendered(Money("110.00"));
    // Each changed amount raises OnCalc once: two calls here.
    ASSERT_EQ(calcs, 2);
    payment.SetTendered(Money("110.00"));
    payment.SetAmountDue(Money("105.00"));
    payment.CreditCard.SetAmount(Currency());
    payment.Cheque.SetName(QString());
    // Setting a value equal to the current one, such as a zero card amount or an empty cheque
    // name, raises nothing.
    EXPECT_EQ(calcs, 2) << "unchanged values raise no OnCalc";
    payment.CreditCard.SetAmount(Money("1.00"));
    payment.Cheque.SetAmount(Money("1.00"));
    // The card and cheque amounts add one calc each, and change becomes 110 + 1 + 1 - 105 = 7.
    EXPECT_EQ(calcs, 4);
    EXPECT_EQ(payment.Change(), Money("7.00"));
}

TEST(Payment, ChequeNotifiesOnChangeAndDebitPaymentAlways)
{
    TCheque cheque;
    TDebitPayment debit;
    int chequeNotes = 0, debitNotes = 0;
    cheque.OnDetailsChanged = [&] { ++chequeNotes; };
    debit.OnDetailsChanged = [&] { ++debitNotes; };
    for (TNamedTender *tender : {static_cast<TNamedTender *>(&cheque), static_cast<TNamedTender *>(&debit)}) {
        tender->SetName(QStringLiteral("A. Payer"));
        tender->SetName(QStringLiteral("A. Payer"));
        tender->SetAmount(Money("20.00"));
        tender->SetAmount(Money("20.00"));
    }
    // The cheque notifies only when a value changes, so once for the name and once for the amount;
    // the debit payment notifies on every set, four times.
    EXPECT_EQ(chequeNotes, 2);
    EXPECT_EQ(debitNotes, 4);

    chequeNotes = debitNotes = 0;
    cheque.Reset();
    debit.Reset();
    // Reset on the cheque notifies for the name, for the amount and once at the end; the debit
    // payment notifies twice.
    EXPECT_EQ(chequeNotes, 3) << "name, amount, and once more";
    EXPECT_EQ(debitNotes, 2);
    EXPECT_TRUE(cheque.Name().isEmpty());
    EXPECT_EQ(debit.Amount(), Currency());

    TCheque other;
    other.SetName(QStringLiteral("B. Payer"));
    other.SetAmount(Money("3.00"));
    chequeNotes = 0;
    cheque.Assign(other);
    EXPECT_EQ(cheque.Name(), QStringLiteral("B. Payer"));
    EXPECT_EQ(cheque.Amount(), Money("3.00"));
    // Assign copies both name and amount but notifies once.
    EXPECT_EQ(chequeNotes, 1);
}

TEST(CreditCard, NumberLengthByCardType)
{
    // Required number length by card type: 16 for type 0, 19 for type 1, 14 for type 2, 15 for
    // type 3 and exactly 16 for type 4; type 255 accepts 16.
    const struct {
        quint8 type;
        int length;
        bool valid;
    } cases[] = {
        {0, 16, true},  {0, 15, false}, {1, 19, true},  {2, 14, true},  {2, 13, false},  {3, 15, true},
        {3, 14, false}, {4, 16, true},  {4, 15, false}, {4, 17, false}, {255, 16, true},
    };
    for (const auto &c : cases) {
        TCreditCard card;
        card.SetCardType(c.type);
        card.SetNumber(QString(c.length, u'4'));
        EXPECT_EQ(card.NumberValid(), c.valid) << "type " << int(c.type) << ", " << c.length << " digits";
    }
}

TEST(CreditCard, ExpiryValidUntilTheFirstOfItsMonth)
{
    // Expiry text is MMYY. A card is valid through the first day of its month, so December 2040
    // passes on 1 December 2040 and fails a day later. Years above 2040 are refused though still
    // parsed, as are months 0 and 13. Text that is short or not all digits gives month and year 0
    // and no exception.
    const struct {
        const char *name;
        const char *expiry;
        int year, month, day;  // today
        bool valid;
        int expiryMonth, expiryYear;
    } cases[] = {
        {"December 2040 on its first day", "1240", 2040, 12, 1, true, 12, 2040},
        {"December 2040 a day later", "1240", 2040, 12, 2, false, 12, 2040},
        {"December 2040 long before", "1240", 2024, 3, 5, true, 12, 2040},
        {"a year above 2040 never", "0141", 2024, 3, 5, false, 1, 2041},
        {"month 13", "1325", 2024, 3, 5, false, 13, 2025},
        {"month 0", "0025", 2024, 3, 5, false, 0, 2025},
        {"two characters", "12", 2024, 3, 5, false, 0, 0},
        {"not digits: invalid, not an error", "12AB", 2024, 3, 5, false, 0, 0},
        {"a blank in it", "1 25", 2024, 3, 5, false, 0, 0},
    };
    for (const auto &c : cases) {
        DateClock today(c.year, c.month, c.day);
        TCreditCard card;
        card.SetExpiryDate(QString::fromLatin1(c.expiry));
        EXPECT_EQ(card.ExpiryValid(), c.valid) << c.name;
        EXPECT_EQ(card.ExpiryMonth(), c.expiryMonth) << c.name;
        EXPECT_EQ(card.ExpiryYear(), c.expiryYear) << c.name;
    }
}

TEST(CreditCard, ValidatesAndNotifiesOnlyOnChange)
{
    DateClock today(2024, 3, 5);
    TCreditCard card;
    std::vector<std::pair<bool, bool>> validations;
    int details = 0;
    card.OnValidated = [&](bool number, bool expiry) { validations.emplace_back(number, expiry); };
    card.OnDetailsChanged = [&] { ++details; };

    card.SetNumber(QStringLiteral("4111111111111111"));
    card.SetExpiryDate(QStringLiteral("0926"));
    card.SetCardType(2);
    // The number, the expiry and the type each validate once when set; OnDetailsChanged fires
    // three times.
    ASSERT_EQ(validations.size(), 3u);
    EXPECT_EQ(validations.back(), std::make_pair(true, true));
    EXPECT_EQ(details, 3);

    card.SetNumber(QStringLiteral("4111111111111111"));
    card.SetExpiryDate(QStringLiteral("0926"));
    card.SetCardType(2);
    card.SetAccName({});
    card.SetCCV(0);
    card.SetGratuity(Money("5.00"));
    // Repeating values or setting blank ones validates nothing, and the gratuity never notifies,
    // even though it changes here.
    EXPECT_EQ(validations.size(), 3u) << "unchanged values do not validate";
    EXPECT_EQ(details, 3) << "unchanged values and the gratuity do not notify";

    card.SetAccName(QStringLiteral("J SMITH"));
    card.SetCCV(123);
    card.SetAmount(Money("10.00"));
    // The name, CCV and amount notify on change but do not revalidate.
    EXPECT_EQ(details, 6);
    EXPECT_EQ(validations.size(), 3u) << "only the number, type and expiry validate";
}

TEST(CreditCard, ResetAndAssign)
{
    DateClock today(2024, 3, 5);
    TCreditCard source;
    // 14 digits is the valid length for type 2.
    source.SetNumber(QStringLiteral("41111111111111"));
    source.SetCardType(2);
    source.SetExpiryDate(QStringLiteral("0926"));
    source.SetAccName(QStringLiteral("J SMITH"));
    source.SetCCV(321);
    source.SetAmount(Money("40.00"));
    source.SetGratuity(Money("4.00"));

    TCreditCard card;
    int details = 0;
    card.OnDetailsChanged = [&] { ++details; };
    card.Assign(source);
    EXPECT_EQ(card.Number(), source.Number());
    EXPECT_EQ(card.CardType(), 2);
    EXPECT_EQ(card.ExpiryDate(), QStringLiteral("0926"));
    EXPECT_EQ(card.AccName(), QStringLiteral("J SMITH"));
    EXPECT_EQ(card.CCV(), 321);
    EXPECT_EQ(card.Amount(), Money("40.00"));
    EXPECT_EQ(card.Gratuity(), Money("4.00"));
    EXPECT_TRUE(card.NumberValid() && card.ExpiryValid());
    // Assign notifies once for each of six changed details and once at the end; the gratuity is
    // copied without a notification.
    EXPECT_EQ(details, 7) << "six changed details and one at the end";

    card.Reset();
    EXPECT_TRUE(card.Number().isEmpty() && card.ExpiryDate().isEmpty() && card.AccName().isEmpty());
    EXPECT_EQ(card.CardType(), 0);
    EXPECT_EQ(card.CCV(), 0);
    EXPECT_EQ(card.Amount(), Currency());
    EXPECT_EQ(card.Gratuity(), Currency());
    // After Reset the number is empty, so it no longer validates.
    EXPECT_FALSE(card.NumberValid());
}

TEST(Payment, AssignAndReset)
{
    TPayment source;
    source.SetAmountDue(Money("105.00"));
    source.SetTendered(Money("50.00"));
    source.CreditCard.SetAmount(Money("40.00"));
    source.Cheque.SetName(QStringLiteral("Cheque"));
    source.Cheque.SetAmount(Money("10.00"));
    source.DebitPayment.SetAmount(Money("1.00"));
    source.AccountCustomer.LastName = QStringLiteral("Account");

    TPayment payment;
    int calcs = 0;
    payment.OnCalc = [&calcs] { ++calcs; };
    payment.Assign(source);
    EXPECT_EQ(payment.AmountDue(), Money("105.00"));
    EXPECT_EQ(payment.Tendered(), Money("50.00"));
    EXPECT_EQ(payment.CreditCard.Amount(), Money("40.00"));
    EXPECT_EQ(payment.Cheque.Name(), QStringLiteral("Cheque"));
    EXPECT_EQ(payment.DebitPayment.Amount(), Money("1.00"));
    EXPECT_EQ(payment.AccountCustomer.LastName, QStringLiteral("Account"));
    // Outstanding is 105 - (50 + 40 + 10 + 1) = 4.
    EXPECT_EQ(payment.Outstanding(), Money("4.00"));
    // Assign changes the amounts, so OnCalc fires at least once.
    EXPECT_GT(calcs, 0);

    payment.Reset();
    EXPECT_EQ(payment.AmountDue(), Currency());
    EXPECT_EQ(payment.Tendered(), Currency());
    EXPECT_EQ(payment.CreditCard.Amount(), Currency());
    EXPECT_EQ(payment.Cheque.Amount(), Currency());
    EXPECT_EQ(payment.DebitPayment.Amount(), Currency());
    EXPECT_EQ(payment.Change(), Currency());
    EXPECT_EQ(payment.Outstanding(), Currency());
}
