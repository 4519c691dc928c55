// kelvo-make-sample FOLDER [--respondents N] [--default-choice]
// Writes the sample surveys of the fictional market into FOLDER, one output kind after another:
// the surveys, the facts document of each, the outside ratings files.
#include "SampleDocument.h"
#include "SampleRatings.h"
#include "SampleSurvey.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString folder;
    int respondents = 3000;
    bool defaultChoice = false; // make the averaged ratings set each survey's default
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--respondents") && i + 1 < args.size())
            respondents = KNum::Atoi(args[++i]);
        else if (args[i] == QLatin1String("--default-choice"))
            defaultChoice = true;
        else if (folder.isEmpty())
            folder = args[i];
    }
    if (folder.isEmpty() || respondents < 1) {
        std::fprintf(stderr, "usage: kelvo-make-sample FOLDER [--respondents N] [--default-choice]\n");
        return 2;
    }
    try {
        const QStringList surveys = WriteSampleSurveys(folder, respondents);
        for (const QString &path : surveys)
            std::printf("%s\n", qPrintable(path));
        const QList<SamplePeriod> periods = SamplePeriods();
        for (const SamplePeriod &period : periods) {
            const QString path = QDir(folder).filePath(period.title + QStringLiteral(".pdf"));
            WriteSurveyFacts(path, period.season, respondents);
            std::printf("%s\n", qPrintable(path));
        }
        for (const QString &path : KSample::WriteOutsideRatings(surveys, defaultChoice))
            std::printf("%s\n", qPrintable(path));
    } catch (const CKelvoError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
