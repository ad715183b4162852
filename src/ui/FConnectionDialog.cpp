/*
 * Edits a database connection string through a dialog, with TConnectionFields converting between
 * the string and per-field values. The constructor parses the initial string into m_base, falling
 * back to an embedded SQLite string if parsing throws, then fills the fields and wires the
 * signals. Every edit runs FieldsChanged, which clears the last test outcome and enables OK and
 * Test; an engine change swaps the file row for the server rows. ConnectionString writes the
 * fields over a copy of m_base, so keys the dialog does not show are kept. TestConnection opens
 * that string, and Edit returns it on OK.
 */
#include "FConnectionDialog.h"

#include "FormSettings.h"
#include "base/clsEVxException.h"
#include "data/AdoObjects.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Key names shared by reading and writing, so both sides match.
const QString kDataSource = QStringLiteral("Data Source");
const QString kPort = QStringLiteral("Port");

// A server answers a login within this many seconds or the test reports it unreachable.
constexpr int TestLoginTimeout = 3;

QString EmbeddedString(const QString &file)
{
    // For a file "a.db" this gives "Provider=SQLite;Data Source=a.db;".
    return QStringLiteral("Provider=SQLite;Data Source=") + file + u';';
}

QLineEdit *NewEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton *NewButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, Enter goes to btnOK, which is made the default button, and not to
    // whichever button has focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// ---- TConnectionFields

TConnectionFields TConnectionFields::From(const TConnectionString &text)
{
    TConnectionFields fields;
    fields.engine = text.Engine();
    // A file string fills only engine and file; the server fields stay empty.
    if (fields.engine == TEngine::SQLite) {
        fields.file = text.DataSource();
        return fields;
    }
    fields.server = text.Host();
    // A port of 0 or less reads as empty, meaning the engine's default.
    fields.port = text.Port() > 0 ? QString::number(text.Port()) : QString();
    fields.database = text.Catalog();
    fields.user = text.User();
    fields.password = text.Password();
    return fields;
}

TConnectionString TConnectionFields::ApplyTo(TConnectionString base) const
{
    TEngine baseEngine;
    // The provider text is rewritten only when it cannot be read or names another engine;
    // otherwise the string's own provider value stays as written.
    if (!TConnectionString::TryEngine(base.Provider(), &baseEngine) || baseEngine != engine)
        base.SetValue(QStringLiteral("Provider"), TConnectionString::ProviderOf(engine));
    // Keys the string already has are rewritten, even when blank; new ones only when given.
    auto put = [&base](const QString &key, const QString &value) {
        // An empty value for an absent key adds nothing; for a key already present, it overwrites
        // with blank.
        if (!value.isEmpty() || base.Has(key))
            base.SetValue(key, value);
    };
    if (engine == TEngine::SQLite) {
        // A file has no server login: drop those keys rather than leave them blank.
        for (const QString &key : {kPort, QStringLiteral("Initial Catalog"), QStringLiteral("User ID"), QStringLiteral("Password"),
                                   QStringLiteral("Persist Security Info")})
            base.Remove(key);
        base.SetValue(kDataSource, file.trimmed());
        return base;
    }
    QString source = server.trimmed();
    const QString portText = port.trimmed();
    // SQL Server's own form is "host,port"; a string that already has a Port key keeps it.
    if (engine == TEngine::SqlServer && !base.Has(kPort) && !portText.isEmpty())
        source += u',' + portText;
    else
        put(kPort, portText);
    base.SetValue(kDataSource, source);
    put(QStringLiteral("Initial Catalog"), database.trimmed());
    put(QStringLiteral("User ID"), user.trimmed());
    // The password is not trimmed, so its leading and trailing spaces are kept.
    put(QStringLiteral("Password"), password);
    return base;
}

// ---- TfrmConnection

TfrmConnection::TfrmConnection(const QString &initial, const QString &defaultFile, QWidget *parent)
    : QDialog(parent),
      m_defaultFile(defaultFile),
      cmbEngine(new QComboBox(this)),
      m_form(new QFormLayout),
      m_fileRow(new QHBoxLayout),
      txtFile(NewEdit(this, "txtFile")),
      btnBrowse(NewButton(this, "btnBrowse", QStringLiteral("Browse..."))),
      txtServer(NewEdit(this, "txtServer")),
      txtPort(NewEdit(this, "txtPort")),
      txtDatabase(NewEdit(this, "txtDatabase")),
      txtUser(NewEdit(this, "txtUser")),
      txtPassword(NewEdit(this, "txtPassword")),
      btnTest(NewButton(this, "btnTest", QStringLiteral("Test Connection"))),
      lblTestResult(new QLabel(this)),
      lblNote(new QLabel(this)),
      btnOK(NewButton(this, "btnOK", QStringLiteral("OK"))),
      btnCancel(NewButton(this, "btnCancel", QStringLiteral("Cancel")))
{
    setWindowTitle(QStringLiteral("Database Connection"));
    cmbEngine->setObjectName(QStringLiteral("cmbEngine"));
    cmbEngine->addItem(QStringLiteral("Embedded file (SQLite)"), int(TEngine::SQLite));
    cmbEngine->addItem(QStringLiteral("PostgreSQL server"), int(TEngine::PostgreSQL));
    cmbEngine->addItem(QStringLiteral("SQL Server"), int(TEngine::SqlServer));
    // Typed ports are held to whole numbers from 1 to 65535; the field may still be empty.
    txtPort->setValidator(new QIntValidator(1, 65535, txtPort));
    txtPassword->setEchoMode(QLineEdit::Password);
    lblTestResult->setObjectName(QStringLiteral("lblTestResult"));
    // Plain text, so an exception message containing '<' is not read as markup.
    lblTestResult->setTextFormat(Qt::PlainText);
    lblTestResult->setWordWrap(true);
    lblTestResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setTextFormat(Qt::PlainText);
    lblNote->setWordWrap(true);
    // Shown only when the initial string cannot be parsed.
    lblNote->hide();
    btnOK->setDefault(true);

    m_fileRow->addWidget(txtFile, 1);
    m_fileRow->addWidget(btnBrowse);
    m_form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_form->addRow(QStringLiteral("Database engine:"), cmbEngine);
    m_form->addRow(QStringLiteral("Database file:"), m_fileRow);
    m_form->addRow(QStringLiteral("Server:"), txtServer);
    m_form->addRow(QStringLiteral("Port:"), txtPort);
    m_form->addRow(QStringLiteral("Database:"), txtDatabase);
    m_form->addRow(QStringLiteral("User name:"), txtUser);
    m_form->addRow(QStringLiteral("Password:"), txtPassword);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(lblNote);
    layout->addLayout(m_form);
    layout->addWidget(btnTest, 0, Qt::AlignLeft);
    layout->addWidget(lblTestResult);
    layout->addStretch();
    layout->addLayout(buttons);

    ApplyTouchLook(this);
    // Labels as tall as their fields, so their text sits level with the field's.
    for (int row = 0; row < m_form->rowCount(); ++row)
        m_form->itemAt(row, QFormLayout::LabelRole)->widget()->setMinimumHeight(TouchControlHeight);
    setMinimumWidth(760);

    try {
        // A string that fails to parse is replaced by the embedded string for m_defaultFile, and
        // the reason is shown above the form.
        m_base = TConnectionString::Parse(initial);
    } catch (const std::exception &e) {
        m_base = TConnectionString::Parse(EmbeddedString(m_defaultFile));
        lblNote->setText(QStringLiteral("The connection string could not be read: ") + ExceptionMessage(e) +
                         QStringLiteral("\nThe embedded database is offered instead."));
        lblNote->show();
    }
    // Filling runs before the signals are connected; Fill calls EngineChanged itself, so the rows
    // and buttons are set once.
    Fill(TConnectionFields::From(m_base));

    connect(cmbEngine, &QComboBox::currentIndexChanged, this, &TfrmConnection::EngineChanged);
    for (QLineEdit *edit : {txtFile, txtServer, txtPort, txtDatabase, txtUser, txtPassword})
        connect(edit, &QLineEdit::textChanged, this, &TfrmConnection::FieldsChanged);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmConnection::Browse);
    connect(btnTest, &QPushButton::clicked, this, &TfrmConnection::TestConnection);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmConnection::Fill(const TConnectionFields &fields)
{
    cmbEngine->setCurrentIndex(cmbEngine->findData(int(fields.engine)));
    // A server string still offers the embedded file should the user switch to it.
    txtFile->setText(fields.file.isEmpty() ? m_defaultFile : fields.file);
    txtServer->setText(fields.server);
    txtPort->setText(fields.port);
    txtDatabase->setText(fields.database);
    txtUser->setText(fields.user);
    txtPassword->setText(fields.password);
    // Called directly, since the combo's signal may not fire (it is not connected yet, and an
    // unchanged index emits nothing).
    EngineChanged();
}

TConnectionFields TfrmConnection::Fields() const
{
    TConnectionFields fields;
    fields.engine = TEngine(cmbEngine->currentData().toInt());
    fields.file = txtFile->text();
    fields.server = txtServer->text();
    fields.port = txtPort->text();
    fields.database = txtDatabase->text();
    fields.user = txtUser->text();
    fields.password = txtPassword->text();
    return fields;
}

QString TfrmConnection::ConnectionString() const
{
    return Fields().ApplyTo(m_base).ToString();
}

void TfrmConnection::EngineChanged()
{
    const TEngine engine = TEngine(cmbEngine->currentData().toInt());
    const bool file = engine == TEngine::SQLite;
    // Only the file row or the five server rows are visible at once.
    m_form->setRowVisible(m_fileRow, file);
    for (QLineEdit *edit : {txtServer, txtPort, txtDatabase, txtUser, txtPassword})
        m_form->setRowVisible(edit, !file);
    // The placeholder shows the default port: 5432 for PostgreSQL, 1433 otherwise. It is seen only
    // with a server engine.
    txtPort->setPlaceholderText(engine == TEngine::PostgreSQL ? QStringLiteral("5432") : QStringLiteral("1433"));
    FieldsChanged();
    FitHeight();
}

void TfrmConnection::FieldsChanged()
{
    // An outcome is only true of the settings it was tested with.
    ShowTestResult({}, {});
    const bool file = TEngine(cmbEngine->currentData().toInt()) == TEngine::SQLite;
    // OK needs a non-blank file for SQLite or a non-blank server for the others; a server of "  "
    // counts as blank. Test follows OK.
    btnOK->setEnabled(!(file ? txtFile : txtServer)->text().trimmed().isEmpty());
    btnTest->setEnabled(btnOK->isEnabled());
}

void TfrmConnection::Browse()
{
    // A save dialog lets the user name a file that does not exist yet; DontConfirmOverwrite avoids
    // a prompt when an existing file is picked.
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Database File"), txtFile->text(),
                                                        QStringLiteral("Database files (*.db *.sqlite *.sqlite3);;All files (*)"), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        txtFile->setText(chosen);
}

void TfrmConnection::TestConnection()
{
    const TConnectionFields fields = Fields();
    // Opening a missing file would create it empty, and the program gives the suite's
    // tables only to a file it creates itself.
    if (fields.engine == TEngine::SQLite && !QFileInfo::exists(fields.file.trimmed())) {
        ShowTestResult(QStringLiteral("The file does not exist yet: it is created with the suite's tables when the program connects."), {});
        return;
    }
    ShowTestResult(QStringLiteral("Connecting..."), {});
    // Painted at once, since Open below blocks the event loop until it returns or throws.
    lblTestResult->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TAdoConnection probe;
        probe.SetLoginTimeout(TestLoginTimeout);
        // The test uses exactly the string that OK would return.
        probe.SetConnectionString(ConnectionString());
        probe.Open();
        ShowTestResult(QStringLiteral("Test connection succeeded."), QColor(0, 100, 0));
    } catch (const std::exception &e) {
        ShowTestResult(ExceptionMessage(e), QColor(176, 0, 0));
    }
    // Reached after both success and failure, so the wait cursor is always restored.
    QGuiApplication::restoreOverrideCursor();
}

void TfrmConnection::ShowTestResult(const QString &text, const QColor &colour)
{
    // Compared before setText, so the height is refitted only when the message changes.
    const bool changed = lblTestResult->text() != text;
    lblTestResult->setText(text);
    lblTestResult->setVisible(!text.isEmpty());
    // A palette, not a style sheet: clearing a style sheet loses the inherited font.
    QPalette shade = palette();
    // An invalid colour, such as the default {}, keeps the dialog's own text colour.
    if (colour.isValid())
        shade.setColor(QPalette::WindowText, colour);
    lblTestResult->setPalette(shade);
    // A message of several lines makes room for itself instead of squeezing the fields.
    if (changed)
        FitHeight();
}

void TfrmConnection::FitHeight()
{
    // At the present width: a wrapped message measured narrower would leave a gap. The
    // layout first lowers the minimum height, which would otherwise stop the shrinking.
    layout()->activate();
    // heightForWidth returns -1 when the layout has no height-for-width, so sizeHint's height is
    // used instead.
    const int height = heightForWidth(width());
    resize(width(), height > 0 ? height : sizeHint().height());
}

std::optional<QString> TfrmConnection::Edit(const QString &initial, const QString &defaultFile, QWidget *parent)
{
    // The dialog lives on the stack, so its string is read after exec and before it is destroyed.
    TfrmConnection form(initial, defaultFile, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.ConnectionString();
}
