#pragma once

#include "survey/SurveyBase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CBlockFeed;
class CGzFileStream;
class CKelvoError;
class CSurveyInflater;
class CSurveyPath;
struct CInflateFault;

// A zero-filled buffer for the large arrays of a loaded survey, mapped from the system when
// it is made, so that only the pages written are ever touched.
class CBigBuffer
{
public:
    CBigBuffer() = default;
    explicit CBigBuffer(size_t bytes);
    ~CBigBuffer();
    // Makes the buffer this many bytes, keeping those it had up to the smaller size; bytes
    // beyond the old size are zero. The pages move rather than their bytes, so the buffer may
    // be somewhere else afterwards. No memory throws std::bad_alloc and leaves it as it was.
    void Resize(size_t bytes);
    CBigBuffer(CBigBuffer &&other) noexcept;
    CBigBuffer &operator=(CBigBuffer &&other) noexcept;
    CBigBuffer(const CBigBuffer &) = delete;
    CBigBuffer &operator=(const CBigBuffer &) = delete;
    char *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    void Release();

    char *m_data = nullptr;
    size_t m_size = 0;
    size_t m_mapped = 0;
};

// Where an item's answer stands on a respondent's cards: card number, first column (counted
// from 1) and width in columns.
struct CardField
{
    int card = 0;
    int column = 0;
    int width = 0;
};

// A survey loaded from its file (extension ".kelvo"), a gzip stream of:
//   a number (discarded), four header texts, a count N and N definition lines, a length S and
//   S bytes of respondent records (80-column card images plus a separator byte each).
// Numbers are texts read with atoi rules. A definition line reads
//   "KIND CARD COLUMN:WIDTH LABEL..." (tokens cut at blanks and colons, upper-cased);
// a media line carries "|" and five numbers (combo part 1, combo part 2, PD mark, PD class,
// media type). Paired media lines (with "|" and without "[DAYPART]") form one block: M lines
// marked "(Cume)", then the same M media marked "(MST)". The adults line
// "0 11 30:1 ADULTS AGE 18+" is put in front unless the file starts with its card-12 form.
//
// Every item is read once while loading into a bitmap of the respondents whose value is not 0,
// with its values kept where they are other than 0 and 1; selections and counts run over those
// bitmaps. The file is decoded as it is inflated, and the card images are not kept. A damaged
// or malformed file raises CKelvoError naming the file.
class CSurvey : public CSurveyBase
{
public:
    // Loads the survey. A header-only load reads just the four header lines (the survey name
    // stays empty) and leaves every other member empty.
    CSurvey(const QString &path, bool fullLoad);
    ~CSurvey() override;

    // --- CSurveyBase ---
    bool HasPdMedia() const override { return m_pdFlag; }
    bool MediaT2IsTwo(int code) const override;
    int MediaT3(int code) const override;
    bool IsKind15to38(int kind) const override { return kind >= 15 && kind <= 38; }
    bool IsDemographicKind(int kind) const override;
    bool HasInternetMedia() const override;
    bool AlwaysTrue() const override { return true; }
    int ComboPart2(int code) const override;
    int ComboPart1(int code) const override;
    int MediaType(int code) const override;
    double Weight(int respondent) const override;
    void DemographicItems(CItemList &list) const override;
    void AllItems(CItemList &list, int clean) const override;
    void ItemsByName(const QString &name, CItemList &list) const override;
    void ItemsOfKind(int kind, CItemList &list) const override;
    void Kind15to38Items(CItemList &list) const override;
    void MediaNames(CItemList &list) const override;
    void ToMstIndexes(QList<uint> &codes) const override;
    void ToMstIndex(int &code) const override { code += m_mediaCount; }
    using CSurveyBase::ToMstIndex;
    void AllAdults(CRespondentSet &out) const override;
    void SelectAny(const QList<uint> &codes, bool notFlag, const CRespondentSet &in,
                   CRespondentSet &out) const override;
    void SelectOne(int code, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const override;
    void SelectAll(const QList<uint> &codes, bool notFlag, const CRespondentSet &in,
                   CRespondentSet &out) const override;
    void SelectAllOne(int code, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const override;
    void SelectZipOne(int zip, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const override;
    void SelectZipAny(const QList<uint> &zips, bool notFlag, const CRespondentSet &in,
                      CRespondentSet &out) const override;
    void SelectZipAll(const QList<uint> &zips, bool notFlag, const CRespondentSet &in,
                      CRespondentSet &out) const override;
    int Count(const CRespondentSet &set) const override { return set.Count(); }
    double WeightedCount(const CRespondentSet &set) const override;
    double WeightedCountOne(int code, bool notFlag, const CRespondentSet &in, int *respondents) const override;
    double WeightedMean(const QList<uint> &codes, int index, const CRespondentSet &set) const override;
    bool KindThirteenCountIs5or6() const override;
    void MeanAndMedian(const CRespondentSet &set, double &weightedSum, double &weightSum,
                       QList<double> &weights, double &mean, double &median) const override;
    void Index(int code, const CRespondentSet &target, const CRespondentSet &base,
               ItemStatsRecord &out) const override;
    bool IsMultiMarket() const override { return m_multiMarket; }

    // --- Further operations ---
    // Zeroes out, then the statistics of the item over the set (index stays 0).
    void ItemStats(int code, const CRespondentSet &set, ItemStatsRecord &out) const;
    // Appends the single kind-39 item when the list has no "INTERNET (NO EMAIL)" entry.
    void AddInternetItem(CItemList &list) const;
    // The value of an item for a respondent, read from its card with atof rules. An unknown
    // code or respondent gives 0.
    double Value(int respondent, int code) const;
    // 1.0 when the number in the respondent's zip field equals zip, else 0.0.
    double ZipEquals(int respondent, int zip) const;
    int RespondentCount() const { return m_respondentCount; }
    // Definitions plus distinct zip codes.
    int ItemCount() const { return static_cast<int>(m_items.size() + m_zips.size()); }
    // Number of definition lines (item codes run from 0 to this - 1).
    int DefinitionCount() const { return static_cast<int>(m_fields.size()); }
    int MediaCount() const { return m_mediaCount; } // M: the paired media lines / 2
    int FirstCard() const { return m_firstCard; }
    int RecordsPerRespondent() const { return m_recordsPerRespondent; }
    int RecordCount() const { return m_recordCount; }
    CardField Field(int code) const;
    const CSurveyHeader &Header() const { return m_header; }

private:
    // One entry of an item list kept by the survey (definitions and zip codes). Its name is
    // nameLength Latin-1 bytes of m_text from nameAt on.
    struct Item
    {
        size_t nameAt = 0;
        uint nameLength = 0;
        uint code = 0;
        uint count = 0;
        uint width = 0;
        uint kind = 0;
    };

    // An item's values. Those of an item whose every value is 0 or 1 are its match bits (most
    // items are such flags); the others are kept in a column of the narrowest kind that holds
    // them: bytes for fields of one or two columns, else 32-bit integers, and doubles for an
    // item with a value that is not a whole number.
    struct Column
    {
        enum class Type : uint8_t { Bits, Int8, Int32, Double };
        Type type = Type::Bits;
        int offset = 0;             // from a respondent's first record to the item's field
        int width = 0;
        std::vector<int8_t> small;  // Int8 values
        std::vector<int32_t> whole; // Int32 values
        std::vector<double> real;   // Double values
        uint64_t *bits = nullptr;   // bit r set where the value is not 0 (in the survey's bit buffer)
        bool Matches(size_t r) const { return (bits[r >> 6] >> (r & 63)) & 1; }
    };

    class CDecoder;

    void Load(bool fullLoad);
    void ClearLoaded();
    void LoadFull(CGzFileStream &stream);
    void LoadInflating(CSurveyInflater &inflater);
    // The respondent block of size bytes, rest its first bytes, and the file after it.
    void LoadBlockInflating(CSurveyInflater &inflater, std::vector<char> rest, const std::vector<uint32_t> &lineEnds,
                            size_t size);
    // Tells fault, found before the block was read whole, as the stream tells it: the block
    // is read on from byte taken, and the file to its end, so that any fault of the file itself
    // comes first and, with checkCards, the first wrong card of the block (read from its start).
    [[noreturn]] void FailAfterReadingOn(const CKelvoError &fault, CBlockFeed &feed, CSurveyInflater &inflater,
                                         size_t taken, bool checkCards);
    // Tells a fault of the compressed data in the gzip stream's words (CFinalFault), or throws
    // CUnread where the stream reads the data cleanly.
    [[noreturn]] void FailInflated(const CInflateFault &fault) const;
    void FinishLoad(CDecoder &decoder, int zipLine, const char *tail, size_t tailRecords);
    void ReadHeader(CGzFileStream &stream, const QString &path);
    int ReadNumber(CGzFileStream &stream);
    // Reads the definition lines into m_text, the adults line in front where it belongs
    // there; returns where each line ends in it.
    std::vector<uint32_t> ReadDefinitionLines(CGzFileStream &stream);
    int ReadBlockLength(CGzFileStream &stream);
    void ReadRespondentBlock(CGzFileStream &stream);
    void ScanMarketCodes();
    // The definitions, media numbers and zip field from the lines in m_text, whose names take
    // their place there; returns the zip line or -1.
    int PrepareItems(const std::vector<uint32_t> &ends);
    // The number of paired media lines (with "|" and without "[DAYPART]"), which must be even.
    int CountPairedMedia(const std::vector<uint32_t> &ends) const;
    int ParseDefinitions(const std::vector<uint32_t> &ends);
    // The media numbers of line i, a media line, from its upper-cased text; false where it has
    // fewer than five.
    bool ReadMediaFields(size_t i, std::string_view upper);
    // Appends bytes to m_text.
    void AppendText(const char *bytes, size_t count);
    QString NameOf(const Item &item) const;
    void AddItem(CItemList &list, const Item &item) const;
    void FindRespondents();
    // Respondent 1 must hold card 11 and every card an item reads.
    void CheckCardRange() const;
    // Whether the record stands in its place and holds the expected card there.
    static bool HasCard(const char *record, int expected);
    // The first of count records from text on (a respondent's first card) that does not hold
    // the card its place calls for where it belongs, or kNowhere.
    size_t FirstWrongRecord(const char *text, size_t count) const;
    // Names the first record (counted in the block) whose card is not the one expected, and the
    // card it holds in its own columns (none where the record is out of its place).
    [[noreturn]] void FailWrongCard(size_t record, std::optional<int> card) const;
    void PrepareColumns();
    // The zip list from the zip fields decoded.
    void BuildZipList(int zipLine, const CDecoder &decoder);
    void ReadWeights(const CDecoder &decoder);
    // Refuses records after the last whole respondent (a respondent cut short), and bytes after
    // the last record.
    void CheckTail(const char *tail, size_t tailRecords) const;
    // Record index of the respondent block while it is read.
    const char *Record(int index) const { return m_records + qsizetype(81) * index; }
    int CardNumber(const char *record) const;
    // The card number of a record that stands in its place: a separator after column 80, and
    // the number's digits ending in column 80 with a blank (and perhaps a sign) before them.
    // None for a record out of its place.
    static std::optional<int> CardInPlace(const char *record);
    static QString FieldText(const char *record, int column, int width);
    const Column *ColumnOf(int code) const;
    [[noreturn]] void Fail(const QString &reason) const;

    template <class Test>
    void SelectWith(const CRespondentSet &in, CRespondentSet &out, Test test) const;
    void SelectOneInPlace(int code, bool notFlag, QList<uint> &respondents, QList<uint> &codes) const;
    // The set as a bitmap when it is in ascending order without repeats, else null.
    const CRespondentSet::Bits *BitsOf(const CRespondentSet &set) const;
    // The weighted count of the respondents whose bits wordAt(i) sets, i < words, in
    // ascending order; *members (when given) gets their number.
    template <class WordAt>
    double WeightedCountOfWords(size_t words, WordAt wordAt, int *members) const;
    // out = the respondents of the bitmap in ascending order, each with the code.
    void FromBits(std::vector<uint64_t> words, uint code, CRespondentSet &out) const;
    // Selections over bitmaps pay off from this many input respondents on.
    static constexpr int kBitmapThreshold = 128;

    QString m_path;
    // Media numbers, one per definition line.
    std::vector<int> m_mediaType, m_comboPart1, m_comboPart2, m_pdMark, m_pdClass;
    int m_firstCard = 0;
    std::vector<Item> m_items; // definitions: code order, zip line last
    std::vector<Item> m_zips;  // distinct zip codes, ascending
    std::vector<double> m_weights;
    // The weights as 32-bit integers, zero-padded to whole bitmap words, when every weight is a
    // whole number and all of them together stay below 2^31; else empty. Any sum of such
    // weights is exact in any order, so counts may add them many at a time.
    std::vector<int32_t> m_wholeWeights;
    // The same as 16-bit integers when every weight fits in one; else empty. Counting reads
    // the weights of every word of the set, so half the bytes make counts faster.
    std::vector<int16_t> m_shortWeights;
    // How many words' weights may be added in 16-bit lanes before any lane could overflow:
    // 32,767 divided by the largest weight's size, from 1 to 64 (a lane holds one weight of
    // any size that fits).
    int m_shortRun = 1;
    CBigBuffer m_block; // the respondent block while a file read through the stream is decoded
    const char *m_records = nullptr; // the respondent block while it is read
    size_t m_blockSize = 0; // S + 1
    CBigBuffer m_bitWords;    // the match bits of every column
    int m_mediaCount = 0;
    int m_zipCard = 0, m_zipColumn = 0, m_zipWidth = 0;
    bool m_hasZipLine = false;
    int m_recordsPerRespondent = 1;
    std::vector<CardField> m_fields; // by definition line index (= item code)
    int m_recordCount = 0;
    int m_respondentCount = 0;
    bool m_multiMarket = false;
    bool m_pdFlag = false;
    std::vector<Column> m_columns;  // by item code
    // The definition lines' bytes while they are read, then in their place the items' names,
    // then the zip codes' names; m_textUsed bytes of it are used. The names count against the
    // memory that the values may take.
    CBigBuffer m_text;
    size_t m_textUsed = 0;
    std::vector<int> m_zipNumbers;  // atoi of each respondent's zip field
};

// A new survey owned by the caller, or null when the path does not name a survey of this
// format. Load errors propagate as CKelvoError.
std::unique_ptr<CSurvey> OpenSurvey(const CSurveyPath &path, bool fullLoad);
