/*
 * Holds a card's details and checks them. Every setter but SetGratuity goes through Change: an
 * equal value is ignored, and a change to the number, card type or expiry revalidates before
 * OnDetailsChanged is raised. Validate stores the number-length and expiry results and raises
 * OnValidated with both.
 */
#include "clsCreditCard.h"

#include "base/DateTimes.h"

template <class T>
void TCreditCard::Change(T &field, const T &value, TCheck check)
{
    // Returning here skips validation and notification, so setting the same number twice raises
    // nothing the second time.
    if (field == value)
        return;
    field = value;
    // Validation comes before Notify, so a listener to OnDetailsChanged already sees the new
    // validity flags.
    if (check == TCheck::Validate)
        Validate();
    Notify();
}

void TCreditCard::Notify()
{
    if (OnDetailsChanged)
        OnDetailsChanged();
}

void TCreditCard::SetExpiryDate(const QString &value)
{
    Change(m_expiryDate, value, TCheck::Validate);
}

void TCreditCard::SetAmount(Currency value)
{
    Change(m_amount, value, TCheck::None);
}

void TCreditCard::SetAccName(const QString &value)
{
    Change(m_accName, value, TCheck::None);
}

void TCreditCard::SetCCV(int value)
{
    Change(m_ccv, value, TCheck::None);
}

void TCreditCard::SetNumber(const QString &value)
{
    Change(m_number, value, TCheck::Validate);
}

void TCreditCard::SetCardType(quint8 value)
{
    Change(m_cardType, value, TCheck::Validate);
}

bool TCreditCard::NumberLengthValid(quint8 cardType, qsizetype length)
{
    switch (cardType) {
    case 0:
    case 1: return length >= 16;
    case 2: return length >= 14;
    case 3: return length >= 15;
    default: return length == 16;
    }
}

bool TCreditCard::ReadExpiry(const QString &expiryDate, int &month, int &year)
{
    month = 0;
    year = 0;
    if (expiryDate.size() != 4)
        return false;
    for (const QChar c : expiryDate)
        if (c < u'0' || c > u'9')
            return false;
    month = expiryDate.left(2).toInt();
    // "0927" gives month 9 and year 2027.
    year = 2000 + expiryDate.right(2).toInt();
    return true;
}

bool TCreditCard::ExpiryDateValid(int month, int year, const QDate &today)
{
    // The month is checked before the QDate is built from it.
    if (month < 1 || month > 12 || year > 2040)
        return false;
    // Only the first of the expiry month counts. For "0927", the card is valid through 1 September
    // 2027 and invalid from the 2nd.
    return today <= QDate(year, month, 1);
}

void TCreditCard::Validate()
{
    m_numberValid = NumberLengthValid(m_cardType, m_number.size());
    // An expiry that is not four digits (a stored text typed wrongly) is invalid rather than
    // an error, so that a transaction carrying it still loads.
    m_expiryValid = ReadExpiry(m_expiryDate, m_expiryMonth, m_expiryYear) &&
                    ExpiryDateValid(m_expiryMonth, m_expiryYear, DateTimes::DateOf(DateTimes::Now()));
    if (OnValidated)
        OnValidated(m_numberValid, m_expiryValid);
}

void TCreditCard::Reset()
{
    SetNumber(QString());
    SetCardType(0);
    SetAccName(QString());
    SetAmount(Currency());
    SetGratuity(Currency());
    SetExpiryDate(QString());
    SetCCV(0);
    // SetGratuity raises nothing, and setters given equal values raise nothing. This closing
    // Notify therefore tells listeners even when no setter did.
    Notify();
}

void TCreditCard::Assign(const TCreditCard &other)
{
    // The number and card type are set last, so that when either changes, its validation sees the
    // other card's expiry already stored.
    SetExpiryDate(other.m_expiryDate);
    SetAccName(other.m_accName);
    SetAmount(other.m_amount);
    SetCCV(other.m_ccv);
    SetGratuity(other.m_gratuity);
    SetNumber(other.m_number);
    SetCardType(other.m_cardType);
    Notify();
}
