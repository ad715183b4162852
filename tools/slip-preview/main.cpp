// Shows what a receipt printer would make of the bytes of a port slip, for people.
//
//   slip-preview render SLIP.bin OUT.png [--columns N]
//       draws the paper of a captured slip (a file device's output, a golden slip.bin);
//   slip-preview listen FOLDER [--port N] [--port-file FILE] [--count N] [--columns N]
//       is a network receipt printer on 127.0.0.1 (tcp://127.0.0.1:N in a printer link):
//       each slip received is kept as FOLDER/slip-K.bin with its picture slip-K.png;
//   slip-preview drawn FOLDER [--connect CS] [--invoice N] [--till N] [--report FILE.rpt]
//       prints an invoice of the database as printers that print through their drivers
//       would: PDF files of the slip (80 mm roll), the kitchen labels (62 mm) and the
//       invoice and kitchen reports (see DrawnPreview.h).
//
// Columns: 42 for the Epson narrow slips (48 Posiflex, 33 impact, 160 wide).
#include "DrawnPreview.h"
#include "base/clsEVxException.h"
#include "data/datamodOrvik.h"
#include "printing/EscPos.h"
#include "printing/SlipPreview.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

namespace {

int Fail(const QString &message)
{
    QTextStream(stderr) << "slip-preview: " << message << Qt::endl;
    return 1;
}

bool Save(const QByteArray &bytes, const QString &binFile, int columns)
{
    QFile file(binFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    const QString png = binFile.left(binFile.size() - 4) + QStringLiteral(".png");
    return EscPos::Paper(bytes, columns).isEmpty() || RenderSlipPreview(bytes, columns).save(png);
}

int Render(const QString &in, const QString &out, int columns)
{
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + in);
    if (!RenderSlipPreview(file.readAll(), columns).save(out))
        return Fail(QStringLiteral("cannot write ") + out);
    return 0;
}

// A network printer: every connection is one slip, kept when the sender closes.
int Listen(const QString &folder, quint16 port, const QString &portFile, int count, int columns)
{
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("cannot make ") + folder);
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, port))
        return Fail(QStringLiteral("cannot listen: ") + server.errorString());
    if (!portFile.isEmpty()) {
        QFile file(portFile + QStringLiteral(".part"));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(server.serverPort())) < 0)
            return Fail(QStringLiteral("cannot write ") + portFile);
        file.close();
        QFile::remove(portFile);
        file.rename(portFile);  // appears whole
    }
    QTextStream(stdout) << "listening on tcp://127.0.0.1:" << server.serverPort() << Qt::endl;
    int received = 0;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            auto *bytes = new QByteArray;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, bytes] { bytes->append(socket->readAll()); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [&, socket, bytes] {
                bytes->append(socket->readAll());
                const QString name = QDir(folder).filePath(QStringLiteral("slip-%1.bin").arg(++received));
                if (!Save(*bytes, name, columns))
                    Fail(QStringLiteral("cannot write ") + name);
                QTextStream(stdout) << name << ": " << bytes->size() << " bytes" << Qt::endl;
                delete bytes;
                socket->deleteLater();
                if (count > 0 && received >= count)
                    QCoreApplication::quit();
            });
        }
    });
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("slip-preview"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pictures of receipt-printer slips, and a network printer that keeps them."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("render SLIP.bin OUT.png | listen FOLDER | drawn FOLDER"));
    const QCommandLineOption columns(QStringLiteral("columns"), QStringLiteral("Characters a line (default 42)."), QStringLiteral("N"),
                                     QStringLiteral("42"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (default: a free one)."), QStringLiteral("N"),
                                  QStringLiteral("0"));
    const QCommandLineOption portFile(QStringLiteral("port-file"), QStringLiteral("Write the port listened on into FILE."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption count(QStringLiteral("count"), QStringLiteral("Stop after N slips (default: never)."), QStringLiteral("N"),
                                   QStringLiteral("0"));
    const QCommandLineOption connect(QStringLiteral("connect"), QStringLiteral("drawn: the database (default: the embedded one)."),
                                     QStringLiteral("CONNECTION STRING"),
                                     QStringLiteral("Provider=SQLite;Data Source=") + TdmOrvik::DefaultDatabaseFile() + u';');
    const QCommandLineOption invoice(QStringLiteral("invoice"), QStringLiteral("drawn: the invoice (default: the newest delivery)."),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption till(QStringLiteral("till"), QStringLiteral("drawn: the till whose settings apply (default 1)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("drawn: a report file in place of Invoice.rpt."),
                                    QStringLiteral("FILE"));
    parser.addOptions({columns, port, portFile, count, connect, invoice, till, report});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const int cols = std::max(parser.value(columns).toInt(), 1);
    if (args.size() == 3 && args[0] == QLatin1String("render"))
        return Render(args[1], args[2], cols);
    if (args.size() == 2 && args[0] == QLatin1String("drawn")) {
        try {
            QTextStream out(stdout);
            PrintDrawnPreview(
                {args[1], parser.value(connect), parser.value(invoice).toInt(), parser.value(till).toInt(), parser.value(report)}, out);
            return 0;
        } catch (const std::exception &e) {
            return Fail(ExceptionMessage(e).simplified());
        }
    }
    if (args.size() == 2 && args[0] == QLatin1String("listen"))
        return Listen(args[1], static_cast<quint16>(parser.value(port).toUInt()), parser.value(portFile), parser.value(count).toInt(),
                      cols);
    parser.showHelp(2);
}
