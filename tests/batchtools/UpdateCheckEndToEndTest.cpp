// A batch run asks no update server, even with a check long due: the run's
// settings name a server on 127.0.0.1 that counts the connections it gets.
#include "EndToEnd.h"

#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace batchtest;

// A listening socket on 127.0.0.1 that nobody answers; connections wait in
// its queue until counted.
class CountingListener {
public:
    CountingListener()
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::listen(socket_, 16) != 0
            || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        ::fcntl(socket_, F_SETFL, O_NONBLOCK);
    }
    ~CountingListener()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    int port() const { return port_; }
    int connections()
    {
        int count = 0;
        for (int client; (client = ::accept(socket_, nullptr, nullptr)) >= 0; ++count)
            ::close(client);
        return count;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

} // namespace

TEST_F(EndToEnd, BatchRunAsksNoUpdateServer)
{
    CountingListener listener;
    ASSERT_GT(listener.port(), 0);
    QDir(root.path()).mkpath(QStringLiteral("config/Quellmarch"));
    // Every reason to check: a period of 0, a last check long ago, an update waiting.
    write(root.path() + QStringLiteral("/config/Quellmarch/ZELK2.x.conf"),
          QStringLiteral("[defaultOptions]\nupdateServer=http://127.0.0.1:%1/\ncheckForUpdatePeriod=0\n"
                         "informIfConnectionFailed=true\nisUpdateAvailable=true\nupdateDateY=2020\n"
                         "updateDateM=1\nupdateDateD=1\n")
              .arg(listener.port()));
    write(work(QStringLiteral("slab.zelk")), coarseSampleText());
    QString output;
    EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), work(QStringLiteral("slab.zelk"))}, &output), 0) << output.toStdString();
    EXPECT_EQ(listener.connections(), 0);
    EXPECT_FALSE(output.contains(QStringLiteral("auto-update"))) << output.toStdString();
}
