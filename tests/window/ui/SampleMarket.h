#pragma once

#include "tests/reports/audience/RankerFixture.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

namespace KTestWindow {

// The sample market's surveys, ratings files and all, made small.
struct SampleMarket : KTestRanker::LoadedSurvey
{
    SampleMarket()
    {
        QProcess tool;
        tool.start(QStringLiteral(KELVO_SAMPLE_TOOL), {dir.path(), QStringLiteral("--respondents"), QStringLiteral("40")});
        EXPECT_TRUE(tool.waitForFinished(KTest::kHangGuardMs));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        const QStringList surveys = QDir(dir.path()).entryList({QStringLiteral("*.kelvo")}, QDir::Files, QDir::Name);
        // The latest period, as the program opens it; the earlier ones are its trend.
        if (!surveys.isEmpty())
            Open(QDir(dir.path()).filePath(surveys.last()));
    }
};

} // namespace KTestWindow
