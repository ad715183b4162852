#include "LibfprintPrint.h"

#include "base/FingerPrintText.h"

#include <QByteArray>

namespace {

// What libfprint writes after its three-byte mark: type, driver, device id, stored on the
// device, finger, user name, description, enrolment day, extras, then the print data.
constexpr char Mark[] = "FP3";
constexpr const char *PrintType = "(issbymsmsia{sv}v)";
constexpr gint32 RawPrint = 1;   // data compared as it is
constexpr gint32 NbisPrint = 2;  // minutiae
constexpr const char *RawData = "v";
constexpr const char *NbisData = "(a(aiaiai))";

struct TGVariantUnref {
    void operator()(GVariant *value) const { g_variant_unref(value); }
};
using TGVariant = std::unique_ptr<GVariant, TGVariantUnref>;

// Why libfprint could not read these bytes, checked the way it reads them; empty when it can.
QString Damage(const QByteArray &bytes)
{
    if (bytes.size() <= 3 || !bytes.startsWith(Mark))
        return QStringLiteral("not a libfprint print");
    const QByteArray body = bytes.mid(3);  // a copy: GVariant wants its data aligned
    TGVariant value(g_variant_ref_sink(
        g_variant_new_from_data(G_VARIANT_TYPE(PrintType), body.constData(), static_cast<gsize>(body.size()), FALSE, nullptr, nullptr)));
    if (!g_variant_is_normal_form(value.get()))
        return QStringLiteral("a damaged libfprint print");
    TGVariant type(g_variant_get_child_value(value.get(), 0));
    TGVariant data(g_variant_get_child_value(value.get(), 9));
    TGVariant inner(g_variant_get_variant(data.get()));
    const gint32 kind = g_variant_get_int32(type.get());
    const char *expected = kind == RawPrint ? RawData : kind == NbisPrint ? NbisData : nullptr;
    if (!expected)
        return QStringLiteral("a libfprint print of a kind this reader does not compare");
    if (!g_variant_is_of_type(inner.get(), G_VARIANT_TYPE(expected)))
        return QStringLiteral("a damaged libfprint print");
    return {};
}

}  // namespace

namespace LibfprintPrint {

TGRef<FpPrint> FromText(const QString &stored, QString &whyNot)
{
    const QByteArray bytes = FingerPrintText::Decode(stored);
    whyNot = Damage(bytes);
    if (!whyNot.isEmpty())
        return nullptr;
    GError *error = nullptr;
    TGRef<FpPrint> print(
        fp_print_deserialize(reinterpret_cast<const guchar *>(bytes.constData()), static_cast<gsize>(bytes.size()), &error));
    if (!print) {
        whyNot = QStringLiteral("libfprint cannot read it: ") + QString::fromUtf8(error ? error->message : "no reason given");
        if (error)
            g_error_free(error);
    }
    return print;
}

QString ToText(FpPrint *print)
{
    guchar *data = nullptr;
    gsize length = 0;
    GError *error = nullptr;
    if (!fp_print_serialize(print, &data, &length, &error)) {
        if (error)
            g_error_free(error);
        return {};
    }
    const QString text = FingerPrintText::Encode(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length)));
    g_free(data);
    return text;
}

}  // namespace LibfprintPrint
