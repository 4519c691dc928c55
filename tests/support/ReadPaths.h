#pragma once

#include "survey/SurveyInflater.h"

namespace KTest {

// The two ways a survey file is read: as it is inflated, and (for a file that does not suit that,
// or holds a fault) through the gzip stream. A survey must come out alike, and every fault end
// alike, on both.
struct ReadPath
{
    const char *name;
    bool throughStream;
};
inline constexpr ReadPath kReadPaths[] = {{"read as inflated", false}, {"read through the stream", true}};

// While it lives, surveys are read the path's way.
class CReadingBy
{
public:
    explicit CReadingBy(const ReadPath &readPath) { CSurveyInflater::TurnOff(readPath.throughStream); }
    ~CReadingBy() { CSurveyInflater::TurnOff(false); }
    CReadingBy(const CReadingBy &) = delete;
    CReadingBy &operator=(const CReadingBy &) = delete;
};

} // namespace KTest
