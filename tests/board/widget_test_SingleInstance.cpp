/*
 * Checks that a named single-instance guard lets only one holder claim a name at a time. A second
 * claimant is refused and makes the first holder emit RaiseRequested. Destroying the first holder
 * frees the name for a new claim, and an empty file already sitting at the name's path in the temp
 * folder does not block a claim.
 */
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// A fresh random suffix gives each case its own name, so cases and parallel runs never see each
// other's claims.
QString UniqueName()
{
    return QStringLiteral("trelvo-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

TEST(SingleInstance, ASecondCopyAsksTheFirstToComeForwardAndEnds)
{
    const QString name = UniqueName();
    auto first = std::make_unique<TSingleInstance>(name);
    int raised = 0;
    QObject::connect(first.get(), &TSingleInstance::RaiseRequested, first.get(), [&raised] { ++raised; });
    ASSERT_TRUE(first->Claim());

    TSingleInstance second(name);
    EXPECT_FALSE(second.Claim());
    // The raise request arrives through a signal, so the event loop is spun for up to five seconds
    // until the handler has counted exactly one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 5000)) << "the first copy was asked to come forward";

    first.reset();
    TSingleInstance third(name);
    EXPECT_TRUE(third.Claim()) << "once the first copy ends, a new one runs";
}

TEST(SingleInstance, TheSocketLeftByACrashedCopyDoesNotStopTheNextOne)
{
    const QString name = UniqueName();
    const QString leftover = QDir(QDir::tempPath()).filePath(name);
    QFile file(leftover);
    // Creates an empty file at the name's path in the temp folder before any copy exists; the
    // claim must still succeed, and a second copy must still be refused.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TSingleInstance copy(name);
    EXPECT_TRUE(copy.Claim());
    TSingleInstance another(name);
    EXPECT_FALSE(another.Claim());
}

}  // namespace
