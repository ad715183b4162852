/*
 * Keeps one running copy per user through a local socket named after the program. Claim first
 * tries to reach a copy already listening; if one answers, it is sent a raise request and Claim
 * reports that this copy should not go on. Otherwise Claim listens on the name itself.
 * ReadRequest, wired to the server's new connections, emits RaiseRequested whenever a client sends
 * the request.
 */
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

// Bound on each blocking wait in AskRunningCopy. Connecting, writing and disconnecting each wait
// up to one second.
constexpr int WaitMs = 1000;
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");

}  // namespace

TSingleInstance::TSingleInstance(QString name, QObject *parent) : QObject(parent), m_name(std::move(name)) {}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// True as soon as anything accepts the connection, whether or not the write then succeeds. False
// when nothing listens within the wait.
bool TSingleInstance::AskRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(WaitMs))
        return false;
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(WaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WaitMs);
    return true;
}

bool TSingleInstance::Claim()
{
    // Repeated calls after a successful claim keep the same server and return true.
    if (m_server)
        return true;
    if (AskRunningCopy())
        return false;
    auto *server = new QLocalServer(this);
    // Only the same user may connect.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // A copy that started at the same moment, or the socket of one that crashed.
        if (server->serverError() == QAbstractSocket::AddressInUseError && AskRunningCopy()) {
            delete server;
            return false;
        }
        // Clears a leftover socket so the second listen can take the name.
        QLocalServer::removeServer(m_name);
        if (!server->listen(m_name)) {
            delete server;
            return true;  // no guard can be had: run rather than refuse to start
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::ReadRequest);
    return true;
}

void TSingleInstance::ReadRequest()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(RaiseRequest.trimmed()))
                emit RaiseRequested();
        });
        // Bytes that arrived before the readyRead connection was made would not signal again, so
        // they are checked once here as well.
        if (socket->bytesAvailable() > 0 && socket->readAll().contains(RaiseRequest.trimmed()))
            emit RaiseRequested();
    }
}
