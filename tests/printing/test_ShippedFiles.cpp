/*
 * Checks where slip pictures and printer report files are found among three places: the user's
 * data folder, a folder beside the program, and the installed share tree. The fixture builds all
 * three under one temporary root and points XDG_DATA_HOME into it for the test, then restores or
 * unsets the variable afterwards. Place writes a one-byte file into a folder and returns its path.
 * Pictures are searched in the data folder first, but reports are searched beside the program
 * first.
 */
#include "printing/ReportFiles.h"
#include "printing/SlipPictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// An installed tree (bin/ and share/trelvo/) beside the user's data folder, with the shop's
// files placed in whichever of them a case asks for.
class TShippedFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Both whether the variable was set and its value are kept, so TearDown can unset it
        // rather than leave it set to an empty value.
        m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(S("data-home"))));
        ASSERT_TRUE(QDir().mkpath(Program()));
    }
    void TearDown() override
    {
        if (m_hadDataHome)
            qputenv("XDG_DATA_HOME", m_previousDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QString Program() const { return m_root.filePath(S("prefix/bin")); }
    QString Share() const { return m_root.filePath(S("prefix/share/trelvo")); }
    QString Data() const { return m_root.filePath(S("data-home/Tessaron/Orvik")); }

    // Static and value-returning, so failures are recorded with EXPECT and the test carries on.
    static QString Place(const QString &folder, const QString &file)
    {
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile f(QDir(folder).filePath(file));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return f.fileName();
    }

    QTemporaryDir m_root;
    bool m_hadDataHome = false;
    QByteArray m_previousDataHome;
};

}  // namespace

TEST_F(TShippedFilesTest, PicturesComeFromTheDataFolderThenBesideTheProgramThenTheInstalledTree)
{
    const QString footer = Place(Share() + S("/images"), S("Footer.bmp"));
    Place(Share() + S("/images"), S("Survey.bmp"));
    const QString shopSurvey = Place(Data() + S("/images"), S("Survey.bmp"));
    Place(Share() + S("/images"), S("Coupon.bmp"));
    const QString builtCoupon = Place(Program() + S("/images"), S("Coupon.bmp"));

    // Image folders are searched in order: the data folder, then beside the program, then the
    // share tree.
    const QStringList folders = ImageFolders(Program());
    const struct {
        const char *name;
        QString expected;
    } cases[] = {
        {"Footer.bmp", footer},              // shipped only
        {"Survey.bmp", shopSurvey},          // the shop's own before the shipped one
        {"Coupon.bmp", builtCoupon},         // a build folder before an installed tree
        {"CouponsDir\\Footer.bmp", footer},  // a Windows till's name, by its file name
        {"Header.bmp", QString()},           // none shipped
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindImage(S(c.name), folders), c.expected) << c.name;
}

TEST_F(TShippedFilesTest, ReportsComeFromBesideTheProgramThenTheDataFolderThenTheInstalledTree)
{
    for (const char *name : {"Invoice.rpt", "Kitchen.rpt", "Party.rpt"})
        Place(Share() + S("/reports/printer"), S(name));
    const QString shopInvoice = Place(Data() + S("/reports/printer"), S("Invoice.rpt"));
    const QString builtKitchen = Place(Program() + S("/reports/printer"), S("Kitchen.rpt"));

    QStringList found;
    // Each report name is listed once, from the first folder that has it, and Name is the file
    // name without ".rpt"; the order here is beside the program, then the data folder, then the
    // share tree.
    for (const TReportFile &file : ListReportFiles(ReportFolders(Program())))
        found << file.Name + u'=' + file.Path;
    EXPECT_EQ(found, QStringList({S("Invoice=") + shopInvoice, S("Kitchen=") + builtKitchen,
                                  S("Party=") + Share() + S("/reports/printer/Party.rpt")}));
}
