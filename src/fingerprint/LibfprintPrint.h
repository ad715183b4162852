#pragma once

// libfprint prints in the FingerPrint column's text form. Internal to the libfprint reader:
// it brings GLib in.

#include <fprint.h>

#include <QString>
#include <memory>

struct TGObjectUnref {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <class T>
using TGRef = std::unique_ptr<T, TGObjectUnref>;

struct TGErrorFree {
    void operator()(GError *error) const { g_error_free(error); }
};
using TGError = std::unique_ptr<GError, TGErrorFree>;

namespace LibfprintPrint {

// The print a stored template holds, or none with the reason. Any text is safe to give:
// libfprint itself aborts on some damaged data, so the form is checked before it sees it.
TGRef<FpPrint> FromText(const QString &stored, QString &whyNot);
// The print in text form; empty when libfprint cannot serialise it.
QString ToText(FpPrint *print);

}  // namespace LibfprintPrint
