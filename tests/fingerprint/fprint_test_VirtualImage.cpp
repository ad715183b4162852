// libfprint's reader on the virtual image device (FP_VIRTUAL_IMAGE), where libfprint finds
// the minutiae in each image and matches them itself. The fingers are drawn here: ridges
// around a core, with a ridge ending or fork wherever the phase winds around a point.
#include "DeviceWatchdog.h"
#include "VirtualDevices.h"
#include "fingerprint/LibfprintReader.h"
#include "records/clsEmployee.h"
#include "support/VirtualFinger.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>
#include <gtest/gtest.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr qint32 Width = 256;
constexpr qint32 Height = 360;

// One synthetic finger, 8-bit grey, dark ridges; the seed decides its pattern and minutiae.
QByteArray SyntheticFinger(unsigned seed)
{
    std::mt19937 random(seed);
    const auto uniform = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const double period = uniform(8.5, 10.5);
    const double coreX = Width * uniform(0.3, 0.7);
    const double coreY = Height * uniform(0.35, 0.65);
    const double flatten = uniform(0.4, 0.8);
    struct TMinutia {
        double x, y, turn;
    };
    std::vector<TMinutia> minutiae;
    while (minutiae.size() < 40) {
        const TMinutia m{uniform(20, Width - 20), uniform(20, Height - 20), random() % 2 ? 1.0 : -1.0};
        if (std::all_of(minutiae.begin(), minutiae.end(), [&m](const TMinutia &o) { return std::hypot(o.x - m.x, o.y - m.y) >= 24; }))
            minutiae.push_back(m);
    }
    QByteArray image(Width * Height, '\0');
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            double phase = 2 * M_PI / period * std::sqrt((x - coreX) * (x - coreX) + flatten * (y - coreY) * (y - coreY));
            for (const TMinutia &m : minutiae)
                phase += m.turn * std::atan2(y - m.y, x - m.x);
            image[y * Width + x] = static_cast<char>(std::cos(phase) > 0 ? 230 : 30);
        }
    }
    return image;
}

// Lays images on the device, each when queued, over one connection for one opening of the
// device.
class TImageFeeder {
public:
    explicit TImageFeeder(std::string socketPath) : m_path(std::move(socketPath)) {}
    ~TImageFeeder()
    {
        m_finger.reset();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TImageFeeder(const TImageFeeder &) = delete;
    TImageFeeder &operator=(const TImageFeeder &) = delete;

    void Queue(const QByteArray &image) { m_finger->Queue(image.toStdString()); }

private:
    bool Lay(const std::string &image)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the device settles into waiting
        if (m_fd < 0)
            m_fd = TVirtualFinger::Connect(m_path, 10'000);
        const qint32 header[2] = {Width, Height};
        const auto sent = [this](const void *data, size_t size) {
            return ::send(m_fd, data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
        };
        const bool laid = m_fd >= 0 && sent(header, sizeof(header)) && sent(image.data(), image.size());
        if (!laid)
            ADD_FAILURE() << "the virtual image device took no image";
        return laid;
    }

    std::string m_path;
    int m_fd = -1;
    std::unique_ptr<TVirtualFinger> m_finger = std::make_unique<TVirtualFinger>([this](const std::string &image) { return Lay(image); });
};

class VirtualImageDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        socket = m_dir.filePath(QStringLiteral("image.sock")).toStdString();
        UseVirtualDevice("FP_VIRTUAL_IMAGE", QByteArray::fromStdString(socket));
        reader = std::make_unique<TLibfprintReader>();
        m_watchdog = std::make_unique<TDeviceWatchdog>([this] { reader->AbortCapture(); });
    }
    void TearDown() override
    {
        reader.reset();
        UseNoVirtualDevice();
    }

    // The finger laid on the device whenever it waits for one.
    QString Enrol(const QByteArray &finger)
    {
        TImageFeeder feeder(socket);
        reader->OnStatus = [&](quint16 status) {
            if (status == TLibfprintReader::WaitingForImage)
                feeder.Queue(finger);
        };
        return reader->Enrol(QStringLiteral("tester"), [](const TFingerprintEnroller::TProgress &) {});
    }
    // Whether the finger is taken for the enrolled one.
    bool Matches(const QString &enrolled, const QByteArray &finger)
    {
        TImageFeeder feeder(socket);
        reader->OnStatus = [&](quint16 status) {
            if (status == TLibfprintReader::WaitingForImage)
                feeder.Queue(finger);
        };
        reader->ClearBuffer();
        EXPECT_EQ(reader->OfferCandidate(enrolled), QString());
        const QString live = reader->Capture();
        EXPECT_FALSE(live.isEmpty());
        reader->SetStoredTemplate(enrolled);
        reader->SetLiveTemplate(live);
        return reader->Verify();
    }

    std::string socket;
    std::unique_ptr<TLibfprintReader> reader;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDeviceWatchdog> m_watchdog;
};

}  // namespace

TEST_F(VirtualImageDevice, ADrawnFingerIsEnrolledFromItsImagesAndKnownAgain)
{
    ASSERT_EQ(reader->DeviceName(), QStringLiteral("Virtual image device for debugging"));
    const QByteArray alice = SyntheticFinger(1);
    const QByteArray bob = SyntheticFinger(2);
    const QString enrolled = Enrol(alice);
    ASSERT_FALSE(enrolled.isEmpty());
    EXPECT_GT(FingerPrintText::Decode(enrolled).size(), 1000);  // minutiae, not an id

    EXPECT_TRUE(Matches(enrolled, alice));
    EXPECT_FALSE(Matches(enrolled, bob));
}
