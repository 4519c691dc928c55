#include "survey/Survey.h"

#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "survey/CardDecoder.h"
#include "survey/ChunkPipeline.h"
#include "survey/ReaderMemory.h"
#include "survey/SurveyInflater.h"
#include "survey/SurveyPath.h"
#include "survey/SurveyRecords.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

using namespace KSurveyFile;

// Loading a survey: the file inflated as it is read and its respondents decoded a chunk at a
// time, or, for a file that does not suit that, read whole through the gzip stream and checked
// in the order that names the fault; then the records' checks, the columns, the zip list and
// the weights. Read as inflated, a fault is named as the stream names it, where it is found.

namespace {

// The bytes of respondent block that a chunk of the inflated text holds at most where 64
// respondents (one word of match bits, the decoder's unit) fit in it. Where they take more, a
// chunk is 64 of them, so long as the block holds kLeastRuns such runs: the chunks in flight
// then take at most a quarter of what the block would (one where a thread decodes them all,
// below 32 runs; else one more than the threads, which are no more than a sixteenth of the
// runs). A survey of fewer is read through the stream, which holds the block once, rather than
// in chunks each nearly as large.
constexpr size_t kChunkBytes = size_t(1) << 20;
constexpr size_t kLeastRuns = 4;
// Chunks are whole cache lines of match bits (8 words) where a chunk holds that many, so that
// no two threads write the same line.
constexpr size_t kChunkRuns = 8;
// The respondent block read through the stream is first given this much, then twice as much
// each time the data fills it.
constexpr size_t kFirstBlockBytes = size_t(1) << 20;

} // namespace

CSurvey::CSurvey(const QString &path, bool fullLoad)
    : CSurveyBase(path), m_path(path)
{
    try {
        Load(fullLoad);
    } catch (const std::bad_alloc &) {
        Fail(QStringLiteral("there is not enough memory to load it"));
    }
}

void CSurvey::Load(bool fullLoad)
{
    const QString &path = m_path;
    if (fullLoad) {
        // Decoding the respondents while the file is inflated, a piece at a time, is much faster
        // than reading the stream whole first. A fault found so is named from there; a file
        // that does not suit it (a head it cannot take, few respondents of many cards, compressed
        // data that only the stream reads) is read again through the stream below.
        CSurveyInflater inflater;
        if (inflater.Open(path)) {
            try {
                LoadInflating(inflater);
                return;
            } catch (const CUnread &) {
            } catch (const CFinalFault &fault) {
                throw fault.error;
            } catch (const CKelvoError &) {
            }
            ClearLoaded();
        }
    }
    CGzFileStream stream;
    stream.OpenRead(path);
    if (!fullLoad) {
        ReadNumber(stream);
        QString *lines[] = {&m_header.headerLine1, &m_header.headerLine2, &m_header.headerLine3,
                            &m_header.headerLine4};
        for (QString *line : lines)
            stream.ReadString(*line);
        return;
    }
    LoadFull(stream);
}

CSurvey::~CSurvey() = default;

void CSurvey::ClearLoaded()
{
    m_mediaType.clear();
    m_comboPart1.clear();
    m_comboPart2.clear();
    m_pdMark.clear();
    m_pdClass.clear();
    m_firstCard = 0;
    m_items.clear();
    m_zips.clear();
    m_weights.clear();
    m_wholeWeights.clear();
    m_shortWeights.clear();
    m_shortRun = 1;
    m_block = CBigBuffer();
    m_records = nullptr;
    m_blockSize = 0;
    m_bitWords = CBigBuffer();
    m_mediaCount = 0;
    m_zipCard = m_zipColumn = m_zipWidth = 0;
    m_hasZipLine = false;
    m_recordsPerRespondent = 1;
    m_fields.clear();
    m_recordCount = 0;
    m_respondentCount = 0;
    m_multiMarket = false;
    m_pdFlag = false;
    m_columns.clear();
    m_zipNumbers.clear();
    m_text = CBigBuffer();
    m_textUsed = 0;
}

void CSurvey::Fail(const QString &reason) const
{
    throw CKelvoError(QStringLiteral("Could not read %1: %2").arg(m_path, reason));
}

// The file read through the stream: the respondent block whole, then checked and decoded.
void CSurvey::LoadFull(CGzFileStream &stream)
{
    ReadHeader(stream, m_path);
    const std::vector<uint32_t> lineEnds = ReadDefinitionLines(stream);
    ReadRespondentBlock(stream);
    // The file's own faults come first, wherever they lie: a member cut short or damaged after
    // the block's last byte is found only by reading on to the file's end.
    stream.ReadToEnd();
    ScanMarketCodes();
    const int zipLine = PrepareItems(lineEnds);
    FindRespondents();
    PrepareColumns();
    const size_t n = static_cast<size_t>(m_respondentCount);
    const size_t words = (n + 63) / 64;
    const size_t stride = static_cast<size_t>(m_recordsPerRespondent) * kRecordLength;
    CDecoder decoder(*this, ThreadsFor(words));
    RunShared(decoder.Slots(), [&](size_t t) {
        const size_t from = words * t / decoder.Slots() * 64;
        const size_t to = std::min(n, words * (t + 1) / decoder.Slots() * 64);
        if (from < to)
            decoder.Decode(t, m_records + from * stride, from, to - from, false);
    });
    const size_t tailRecords = static_cast<size_t>(m_recordCount) - n * static_cast<size_t>(m_recordsPerRespondent);
    FinishLoad(decoder, zipLine, m_records + n * stride, tailRecords);
    m_block = CBigBuffer();
    m_records = nullptr;
}

// The file read as it is inflated: the head, then the respondent block a chunk at a time, each
// decoded as soon as it is there. Any fault of the head is left to the stream (CUnread), which
// reads no further than the head to name it, and so are respondents of more cards than a chunk
// holds 64 of in a block of fewer than kLeastRuns runs of them. Any fault after the head is told
// from here (CFinalFault) as the stream tells it, which reads the file whole before anything
// else is checked: a fault of the file itself (its compressed data, or the block ending early)
// as soon as it is found, any other only once the file has been read to its end and found
// sound, within the memory a load takes.
void CSurvey::LoadInflating(CSurveyInflater &inflater)
{
    CInflatedHead head(inflater);
    std::vector<uint32_t> lineEnds;
    size_t size = 0;
    try {
        ReadHeader(head, m_path);
        lineEnds = ReadDefinitionLines(head);
        size = static_cast<size_t>(ReadBlockLength(head));
    } catch (const CInflateFault &) {
        throw CUnread();
    } catch (const CKelvoError &) {
        throw CUnread();
    }
    try {
        LoadBlockInflating(inflater, head.Rest(), lineEnds, size);
    } catch (const CInflateFault &fault) {
        FailInflated(fault);
    }
}

void CSurvey::LoadBlockInflating(CSurveyInflater &inflater, std::vector<char> rest, const std::vector<uint32_t> &lineEnds,
                                 size_t size)
{
    m_blockSize = size + 1;
    m_recordCount = static_cast<int>(m_blockSize / kRecordLength);
    CBlockFeed feed(std::move(rest), inflater);

    // The block's first records, enough to find how many each respondent has where 64 of them
    // fit in a chunk, or where the block holds kLeastRuns runs of 64 of them.
    const size_t leadBytes = std::min(std::max(kChunkBytes, size / kLeastRuns) / 64 + kCardColumns, size);
    std::vector<char> lead(leadBytes + 1 + kReadPast, '\0');
    feed.Read(lead.data(), leadBytes);
    m_records = lead.data();
    int zipLine = -1;
    int r = 1;
    try {
        zipLine = PrepareItems(lineEnds);
        while (r < m_recordCount && static_cast<size_t>(r) * kRecordLength + kCardColumns <= leadBytes
               && CardNumber(Record(r)) != m_firstCard)
            ++r;
        if (r < m_recordCount && static_cast<size_t>(r) * kRecordLength + kCardColumns > leadBytes)
            throw CUnread(); // respondents of more cards than the lead holds
        m_recordsPerRespondent = r;
        m_respondentCount = m_recordCount / r;
        CheckCardRange();
    } catch (const CKelvoError &error) {
        FailAfterReadingOn(error, feed, inflater, leadBytes, false);
    }
    try {
        PrepareColumns();
    } catch (const CKelvoError &error) {
        // The stream names a wrong card first: every respondent's cards are checked.
        feed.PutBack(lead.data(), leadBytes);
        FailAfterReadingOn(error, feed, inflater, 0, true);
    }

    const size_t n = static_cast<size_t>(m_respondentCount);
    const size_t words = (n + 63) / 64;
    const size_t stride = static_cast<size_t>(r) * kRecordLength;
    // Chunks of as many whole runs of 64 respondents as kChunkBytes holds; a survey of few
    // respondents is one chunk no larger than they are.
    size_t runs = std::max<size_t>(1, kChunkBytes / (64 * stride));
    if (runs >= kChunkRuns)
        runs = runs / kChunkRuns * kChunkRuns;
    const size_t chunk = std::min(words, runs) * 64;
    CDecoder decoder(*this, ThreadsFor(words));
    feed.PutBack(lead.data(), leadBytes);
    lead = std::vector<char>();
    m_records = nullptr;

    size_t taken = 0; // bytes of the block read so far
    {
        CChunkPipeline pipeline(decoder.Slots() - 1, std::min(chunk, n) * stride + kReadPast,
                                [&decoder](size_t slot, const char *text, size_t first, size_t count) {
                                    decoder.Decode(slot, text, first, count, true);
                                });
        for (size_t first = 0; first < n && !decoder.WrongCard(); first += chunk) {
            const size_t count = std::min(chunk, n - first);
            char *buffer = pipeline.Acquire();
            // The last respondent's last separator may be the block's terminator.
            const size_t bytes = count * stride, fromBlock = std::min(bytes, size - taken);
            feed.Read(buffer, fromBlock);
            taken += fromBlock;
            std::memset(buffer + fromBlock, 0, bytes - fromBlock + kReadPast);
            pipeline.Submit(buffer, first, count);
        }
        pipeline.Finish();
    }
    // A wrong card: the stream would name the first of them; every chunk before the one that
    // held it was checked.
    if (decoder.WrongCard()) {
        size_t record = kNowhere;
        std::optional<int> card;
        for (size_t s = 0; s < decoder.Slots(); ++s) {
            if (decoder[s].wrongCard < record) {
                record = decoder[s].wrongCard;
                card = decoder[s].wrongCardNumber;
            }
        }
        try {
            FailWrongCard(record, card);
        } catch (const CKelvoError &error) {
            FailAfterReadingOn(error, feed, inflater, taken, false);
        }
    }
    // The records after the last whole respondent, and the text after the block.
    std::vector<char> tail(size - taken + 1 + kReadPast, '\0');
    feed.Read(tail.data(), size - taken);
    inflater.Finish();

    size_t otherMarket = kNowhere, firstZero = kNowhere;
    for (size_t s = 0; s < decoder.Slots(); ++s) {
        otherMarket = std::min(otherMarket, decoder[s].otherMarket);
        firstZero = std::min(firstZero, decoder[s].firstZero);
    }
    // As ScanMarketCodes does over a block held whole: records whose codes lie within the
    // block's text take part, and another code counts only before the text's first zero byte.
    const size_t wholeRecords = n * static_cast<size_t>(r);
    const size_t records = m_blockSize >= 10 ? (m_blockSize - 10) / kRecordLength + 1 : 0;
    for (size_t i = wholeRecords; i < records && otherMarket == kNowhere; ++i) {
        if (!SameMarket(tail.data() + (i - wholeRecords) * kRecordLength + 7, decoder.FirstMarket()))
            otherMarket = i;
    }
    if (firstZero == kNowhere) {
        if (const void *zero = std::memchr(tail.data(), 0, size - taken))
            firstZero = taken + static_cast<size_t>(static_cast<const char *>(zero) - tail.data());
    }
    m_multiMarket = otherMarket < records && (firstZero == kNowhere || firstZero > otherMarket * kRecordLength);
    // The whole file is read and sound and every card checked: the stream would find the same
    // fault here, after decoding the whole block again, so it is told at once.
    try {
        FinishLoad(decoder, zipLine, tail.data(), static_cast<size_t>(m_recordCount) - wholeRecords);
    } catch (const CKelvoError &error) {
        throw CFinalFault{error};
    }
}

void CSurvey::FailAfterReadingOn(const CKelvoError &fault, CBlockFeed &feed, CSurveyInflater &inflater, size_t taken,
                                 bool checkCards)
{
    const size_t size = m_blockSize - 1;
    // With the cards checked, whole respondents at a time from the block's start: the last
    // one's last separator may be the block's terminator, which is zero.
    const size_t stride = checkCards ? static_cast<size_t>(m_recordsPerRespondent) * kRecordLength : 1;
    const size_t checked = checkCards ? static_cast<size_t>(m_respondentCount) * stride : 0;
    std::vector<char> buffer(std::min(std::max<size_t>(1, kChunkBytes / stride) * stride, size - taken + 1), '\0');
    size_t wrong = kNowhere;
    std::optional<int> card;
    while (taken < size) {
        const size_t bytes = std::min(buffer.size(), size - taken);
        feed.Read(buffer.data(), bytes);
        if (wrong == kNowhere && taken < checked) {
            std::memset(buffer.data() + bytes, 0, buffer.size() - bytes);
            const size_t records = (std::min(checked, taken + buffer.size()) - taken) / kRecordLength;
            const size_t at = FirstWrongRecord(buffer.data(), records);
            if (at != kNowhere) {
                wrong = taken / kRecordLength + at;
                card = CardInPlace(buffer.data() + at * kRecordLength);
            }
        }
        taken += bytes;
    }
    inflater.Finish();
    try {
        if (wrong != kNowhere)
            FailWrongCard(wrong, card);
    } catch (const CKelvoError &error) {
        throw CFinalFault{error};
    }
    throw CFinalFault{fault};
}

void CSurvey::FailInflated(const CInflateFault &fault) const
{
    if (!fault.reason.isEmpty()) {
        try {
            Fail(fault.reason);
        } catch (const CKelvoError &error) {
            throw CFinalFault{error};
        }
    }
    // Only the stream has the words for it: it reads the member the fault lies in (every one
    // before was read to its end and checked) to the file's end, dropping the data. Where it
    // finds nothing wrong there, the file is the stream's to read whole.
    try {
        CGzFileStream stream;
        stream.OpenRead(m_path);
        stream.StartAt(fault.member);
        stream.ReadToEnd();
    } catch (const CKelvoError &error) {
        throw CFinalFault{error};
    }
    throw CUnread();
}

void CSurvey::FinishLoad(CDecoder &decoder, int zipLine, const char *tail, size_t tailRecords)
{
    decoder.Finish();
    BuildZipList(zipLine, decoder);
    CheckTail(tail, tailRecords);
    ReadWeights(decoder);
}

void CSurvey::CheckTail(const char *tail, size_t tailRecords) const
{
    // Records after the last whole respondent begin one more, cut short: named as any
    // respondent is where its records are wrong, else as cut short before the card that follows
    // its last whole record.
    const size_t wholeRecords = static_cast<size_t>(m_recordCount) - tailRecords;
    const size_t wrong = FirstWrongRecord(tail, tailRecords);
    if (wrong != kNowhere)
        FailWrongCard(wholeRecords + wrong, CardInPlace(tail + wrong * kRecordLength));
    if (tailRecords > 0)
        Fail(QStringLiteral("respondent %1 is cut short before the end of its card %2")
                 .arg(m_respondentCount + 1)
                 .arg(m_firstCard + static_cast<int>(tailRecords)));
    // Bytes after the last record that are too few for another (the last record's separator
    // may be missing: the block's terminator stands in for it).
    const size_t records = static_cast<size_t>(m_recordCount) * kRecordLength;
    if (m_blockSize > records + 1) {
        const size_t bytes = m_blockSize - 1 - records;
        Fail(bytes == 1 ? QStringLiteral("its respondent records end in 1 byte that makes no whole record")
                        : QStringLiteral("its respondent records end in %1 bytes that make no whole record").arg(bytes));
    }
}

void CSurvey::ReadRespondentBlock(CGzFileStream &stream)
{
    const int size = ReadBlockLength(stream);
    // The buffer grows as the data comes, twice as large each time it is full, and never to the
    // declared length before the data is there: a length larger than the file is found short as
    // the file's fault, however little memory is left. It comes zero-filled as it grows: the
    // terminator is there, and the decoder may read past the last record.
    m_blockSize = static_cast<size_t>(size) + 1;
    const size_t whole = m_blockSize + kReadPast;
    m_block = CBigBuffer(std::min(whole, kFirstBlockBytes));
    for (size_t done = 0;;) {
        const size_t room = std::min(m_block.size(), static_cast<size_t>(size)) - done;
        stream.ReadBlock(m_block.data() + done, static_cast<int>(room));
        done += room;
        if (done == static_cast<size_t>(size))
            break;
        m_block.Resize(std::min(whole, 2 * m_block.size()));
    }
    if (m_block.size() != whole)
        m_block.Resize(whole);
    m_records = m_block.data();
    m_recordCount = static_cast<int>(m_blockSize / kRecordLength);
}

void CSurvey::ScanMarketCodes()
{
    // Columns 8 to 10 of each record against the first record's: a second code makes the
    // survey multi-market. Only records that begin within the block's text (before its first
    // zero byte) take part, so the text is measured only when a second code is found.
    const char *first = m_records + 7;
    // Records whose code lies within the block, in ranges side by side; the first other code of
    // all counts.
    const size_t records = m_blockSize >= 10 ? (m_blockSize - 10) / kRecordLength + 1 : 0;
    const size_t threads = ThreadsFor(records / 64);
    std::vector<size_t> other(threads, records);
    RunShared(threads, [&](size_t t) {
        const size_t to = records * (t + 1) / threads;
        for (size_t i = records * t / threads; i < to; ++i) {
            if (!SameMarket(m_records + i * kRecordLength + 7, first)) {
                other[t] = i;
                return;
            }
        }
    });
    const size_t found = *std::min_element(other.begin(), other.end());
    m_multiMarket = found < records && std::memchr(m_records, 0, found * kRecordLength + 1) == nullptr;
}

int CSurvey::CardNumber(const char *record) const
{
    int pos = kCardColumns - 1;
    while (pos > 0 && record[pos] != ' ')
        --pos;
    // atoi of the text from that blank to column 80, and no further
    while (pos < kCardColumns && IsSpace(record[pos]))
        ++pos;
    bool negative = false;
    if (pos < kCardColumns && (record[pos] == '+' || record[pos] == '-')) {
        negative = record[pos] == '-';
        ++pos;
    }
    int64_t value = 0;
    while (pos < kCardColumns && IsDigit(record[pos])) {
        if (value < 1000000000)
            value = value * 10 + (record[pos] - '0');
        ++pos;
    }
    return static_cast<int>(negative ? -value : value);
}

QString CSurvey::FieldText(const char *record, int column, int width)
{
    return QString::fromLatin1(record + column, width).trimmed();
}


std::optional<int> CSurvey::CardInPlace(const char *record)
{
    // One byte too many or too few anywhere before puts a card's text where the separator
    // belongs, or the separator in column 80; the number after the last blank would still read
    // as the card, and the values one column off.
    if (!IsSeparator(record[kCardColumns]) || !IsDigit(record[kCardColumns - 1]))
        return std::nullopt;
    int first = kCardColumns - 1;
    while (first > 0 && IsDigit(record[first - 1]))
        --first;
    int pos = first;
    const bool negative = pos > 0 && record[pos - 1] == '-';
    if (pos > 0 && (record[pos - 1] == '+' || record[pos - 1] == '-'))
        --pos;
    if (pos == 0 || record[pos - 1] != ' ')
        return std::nullopt;
    // As CardNumber reads it.
    int64_t value = 0;
    for (int i = first; i < kCardColumns; ++i) {
        if (value < 1000000000)
            value = value * 10 + (record[i] - '0');
    }
    return static_cast<int>(negative ? -value : value);
}

bool CSurvey::HasCard(const char *record, int expected)
{
    // A card from 10 to 99 is read at a glance where it stands as usual: a blank in column 78,
    // its two digits in columns 79 and 80, and the separator after them.
    if (expected >= 10 && expected <= 99 && record[77] == ' ' && record[78] == '0' + expected / 10
        && record[79] == '0' + expected % 10 && IsSeparator(record[kCardColumns]))
        return true;
    return CardInPlace(record) == expected;
}

void CSurvey::CheckCardRange() const
{
    const int lastCard = m_firstCard + m_recordsPerRespondent - 1;
    if (kWeightCard < m_firstCard || kWeightCard > lastCard)
        Fail(QStringLiteral("respondent 1 has no card 11"));
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].card < m_firstCard || m_fields[i].card > lastCard)
            Fail(QStringLiteral("item %1 reads card %2, but respondents have cards %3 to %4")
                     .arg(i).arg(m_fields[i].card).arg(m_firstCard).arg(lastCard));
    }
}

void CSurvey::FindRespondents()
{
    int r = 1;
    while (r < m_recordCount && CardNumber(Record(r)) != m_firstCard)
        ++r;
    m_recordsPerRespondent = r;
    m_respondentCount = m_recordCount / r;
    CheckCardRange();
    // Every respondent must carry the same run of cards: values are found by position. Ranges
    // of respondents are checked side by side; the first wrong record of all is reported.
    const size_t respondents = static_cast<size_t>(m_respondentCount);
    const size_t threads = ThreadsFor((respondents + 63) / 64);
    std::vector<int> wrong(threads, -1);
    RunShared(threads, [&](size_t t) {
        const int from = static_cast<int>(respondents * t / threads);
        const int to = static_cast<int>(respondents * (t + 1) / threads);
        const size_t at = FirstWrongRecord(Record(from * r), static_cast<size_t>((to - from) * r));
        if (at != kNowhere)
            wrong[t] = from * r + static_cast<int>(at);
    });
    for (int i : wrong) {
        if (i >= 0)
            FailWrongCard(static_cast<size_t>(i), CardInPlace(Record(i)));
    }
}

size_t CSurvey::FirstWrongRecord(const char *text, size_t count) const
{
    const size_t r = static_cast<size_t>(m_recordsPerRespondent);
    for (size_t i = 0; i < count; ++i) {
        if (!HasCard(text + i * kRecordLength, m_firstCard + static_cast<int>(i % r)))
            return i;
    }
    return kNowhere;
}

void CSurvey::FailWrongCard(size_t record, std::optional<int> card) const
{
    const size_t r = static_cast<size_t>(m_recordsPerRespondent);
    const size_t resp = record / r;
    const int expected = m_firstCard + static_cast<int>(record % r);
    if (!card)
        Fail(QStringLiteral("respondent %1 has card %2 out of its place").arg(resp + 1).arg(expected));
    if (expected == kWeightCard)
        Fail(QStringLiteral("respondent %1 has no card 11").arg(resp + 1));
    Fail(QStringLiteral("respondent %1 has card %2 where card %3 belongs").arg(resp + 1).arg(*card).arg(expected));
}

void CSurvey::PrepareColumns()
{
    const size_t items = m_fields.size();
    const size_t n = static_cast<size_t>(m_respondentCount);
    const size_t words = (n + 63) / 64;
    // The items' names and match bits first; the value columns take what they leave, as they
    // are made.
    const size_t budget = CReaderMemory::ValueBudget();
    size_t bitBytes = 0;
    if (__builtin_mul_overflow(items, words * sizeof(uint64_t), &bitBytes)
        || bitBytes > budget - std::min(budget, m_textUsed))
        Fail(ValuesOverBudget(items, n));
    m_columns.assign(items, Column());
    m_bitWords = CBigBuffer(std::max<size_t>(1, items * words * sizeof(uint64_t)));
    for (size_t k = 0; k < items; ++k) {
        Column &col = m_columns[k];
        col.offset = (m_fields[k].card - m_firstCard) * kRecordLength + m_fields[k].column - 1;
        col.width = m_fields[k].width;
        col.bits = reinterpret_cast<uint64_t *>(m_bitWords.data()) + k * words;
    }
}

void CSurvey::BuildZipList(int zipLine, const CDecoder &decoder)
{
    m_zips.clear();
    m_zipNumbers.clear();
    if (zipLine < 0)
        return;
    m_zipNumbers.resize(static_cast<size_t>(m_respondentCount));
    // Each distinct zip gets the next code in order of first appearance; the list is then
    // sorted once by number, zips of equal number keeping that order. A field's text and number
    // are worked out once for each distinct field: a market has far fewer zips than respondents.
    struct Seen
    {
        int value = 0;
        size_t zip = kNowhere;
    };
    std::unordered_map<std::string_view, Seen> fields;
    QHash<QString, size_t> zips;
    std::vector<int> values;
    const uint definitions = static_cast<uint>(m_items.size());
    const size_t width = static_cast<size_t>(m_zipWidth);
    for (size_t r = 0; r < static_cast<size_t>(m_respondentCount); ++r) {
        const std::string_view field(decoder.ZipField(r), width);
        auto it = fields.find(field);
        if (it == fields.end()) {
            Seen seen;
            const QString text = FieldText(field.data(), 0, m_zipWidth);
            seen.value = KNum::Atoi(text);
            if (text.size() == 5) {
                const auto known = zips.constFind(text);
                if (known != zips.cend()) {
                    seen.zip = *known;
                } else {
                    seen.zip = m_zips.size();
                    zips.insert(text, m_zips.size());
                    Item zip;
                    zip.nameAt = m_textUsed;
                    zip.nameLength = static_cast<uint>(text.size());
                    AppendText(text.toLatin1().constData(), static_cast<size_t>(text.size()));
                    zip.code = definitions + static_cast<uint>(m_zips.size());
                    zip.width = 5;
                    zip.kind = 8;
                    m_zips.push_back(zip);
                    values.push_back(seen.value);
                }
            }
            it = fields.emplace(field, seen).first;
        }
        m_zipNumbers[r] = it->second.value;
        if (it->second.zip != kNowhere)
            ++m_zips[it->second.zip].count;
    }
    std::vector<size_t> order(m_zips.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<Item> sorted;
    sorted.reserve(m_zips.size());
    for (size_t i : order)
        sorted.push_back(std::move(m_zips[i]));
    m_zips = std::move(sorted);
    if (m_text.size() != m_textUsed)
        m_text.Resize(m_textUsed);
}

void CSurvey::ReadWeights(const CDecoder &decoder)
{
    // Every respondent's cards were checked to run C0 to C0 + R - 1, so each holds its one card
    // 11 at the same place, decoded with the rest; records after the last whole respondent were
    // refused.
    m_weights.assign(decoder.Weights(), decoder.Weights() + m_respondentCount);
    // A weight of "nan", "inf" or one past a double's range would spoil every count it enters,
    // and so would a negative one (a weight is the people a respondent stands for) and weights
    // whose total a count cannot hold: no count of any set of respondents is larger than the
    // sum of the weights. A weight of "-0" is 0.
    double magnitude = 0;
    for (size_t i = 0; i < m_weights.size(); ++i) {
        if (!std::isfinite(m_weights[i]))
            Fail(QStringLiteral("respondent %1 has a weight that is not a finite number").arg(i + 1));
        if (m_weights[i] < 0)
            Fail(QStringLiteral("respondent %1 has a negative weight").arg(i + 1));
        m_weights[i] += 0.0;
        magnitude += m_weights[i];
        if (magnitude > kMaxWeightTotal)
            Fail(QStringLiteral("respondent %1 takes the weights' total past %2, the most a count holds")
                     .arg(i + 1)
                     .arg(static_cast<int32_t>(kMaxWeightTotal)));
    }

    m_wholeWeights.clear();
    m_shortWeights.clear();
    m_shortRun = 1;
    double largest = 0;
    bool whole = true;
    bool small = true;
    for (double w : m_weights) {
        whole = whole && w == std::trunc(w);
        largest = std::max(largest, std::fabs(w));
        small = small && w >= std::numeric_limits<int16_t>::min() && w <= std::numeric_limits<int16_t>::max();
    }
    // Whole weights whose sizes add up to no more than a count holds: any sum of them is exact
    // in 32-bit integers.
    if (whole) {
        const size_t padded = (m_weights.size() + 63) / 64 * 64;
        m_wholeWeights.assign(padded, 0);
        std::copy(m_weights.begin(), m_weights.end(), m_wholeWeights.begin());
        if (small) {
            m_shortWeights.assign(padded, 0);
            std::copy(m_weights.begin(), m_weights.end(), m_shortWeights.begin());
            m_shortRun = largest < 1 ? 64 : static_cast<int>(std::clamp(std::floor(32767.0 / largest), 1.0, 64.0));
        }
    }
}

std::unique_ptr<CSurvey> OpenSurvey(const CSurveyPath &path, bool fullLoad)
{
    if (!path.IsDescriptorPath())
        return nullptr;
    return std::make_unique<CSurvey>(path.GetPath(), fullLoad);
}
