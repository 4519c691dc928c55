// kelvo-dump SURVEY
// Prints a survey as CSV: "respondent,weight," and every item code, then one line per
// respondent with its number, its weight as the survey holds it and the value of every item,
// numbers in their shortest round-trip form. A file that cannot be read prints the error on
// standard error and exits with 1.
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "survey/Survey.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvo-dump SURVEY\n");
        return 2;
    }
    try {
        const CSurvey survey(args[1], true);
        const int items = survey.DefinitionCount();
        std::string out = "respondent,weight,";
        for (int k = 0; k < items; ++k) {
            if (k > 0)
                out += ',';
            out += std::to_string(k);
        }
        out += '\n';
        for (int r = 0; r < survey.RespondentCount(); ++r) {
            out += std::to_string(r);
            out += ',';
            out += KNum::Shortest(survey.Weight(r)).toStdString();
            for (int k = 0; k < items; ++k) {
                out += ',';
                out += KNum::Shortest(survey.Value(r, k)).toStdString();
            }
            out += '\n';
            if (out.size() > (1 << 20)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    } catch (const CKelvoError &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
