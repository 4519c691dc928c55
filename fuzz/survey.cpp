// A survey's contents: the input is the survey's uncompressed stream, written compressed as
// survey files are, so that the fuzzer works on the survey's own layout (gzip_stream feeds a
// file's bytes as they stand).
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>

#include <zlib.h>

#include <cstdlib>

namespace {

void Run(const uint8_t *data, size_t size)
{
    const QString path = KFuzz::ScratchFolder() + QStringLiteral("FZ999.kelvo");
    gzFile file = gzopen(QFile::encodeName(path).constData(), "wb1");
    if (!file || (size && gzwrite(file, data, unsigned(size)) != int(size)) || gzclose(file) != Z_OK)
        std::abort();
    KFuzz::OpenSurveyFile(path);
}

} // namespace

KELVO_FUZZ_MAIN(survey, Run)
