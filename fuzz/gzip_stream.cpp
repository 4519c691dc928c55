// A survey file's bytes as they stand: the compressed stream (a damaged, truncated or plain
// file) under the survey reader.
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Run(const uint8_t *data, size_t size)
{
    KFuzz::OpenSurveyFile(KFuzz::WriteInput(QStringLiteral("FZ999.kelvo"), data, size));
}

} // namespace

KELVO_FUZZ_MAIN(gzip_stream, Run)
