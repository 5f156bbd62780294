/*
 * Compiles a tag's key and FOR expressions and turns their values for a record into stored key
 * bytes. The key's type and length are learned from the key of a blank record. Character keys
 * order by ESWIN weights built once from the run time's table; other keys compare as raw bytes.
 * learnReads finds which record bytes the expressions depend on, so mayChange can rule out a write
 * that cannot move the record in the tag. compare settles how a possibly shorter seek key meets a
 * stored key.
 */
#include "platform/db/tag_keys.h"

#include <algorithm>
#include <cstring>

#include "platform/db/engine_error.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"

namespace kx::db {
namespace {

constexpr std::uint16_t kMaxKeyLength = 240;

cdx::Collation makeEswin() {
    // One weight per byte value, taken from rt::collationWeight.
    std::array<std::uint8_t, 256> weights{};
    for (int c = 0; c < 256; ++c)
        weights[c] = rt::collationWeight(static_cast<unsigned char>(c));
    return cdx::Collation(weights);
}

expr::Expression compiled(std::string_view tagName, std::string_view what, std::string_view text) {
    expr::Compiled result = expr::compile(text);
    if (!result.ok()) {
        throw EngineError(GenCode::Syntax, "the " + std::string(what) + " of tag " + std::string(tagName) +
                                               " does not compile: " + result.error().message());
    }
    return result.expression();
}

// Functions whose answer depends on their arguments alone (and on the keyed record's number and deletion
// flag): a key built only from them and this table's fields cannot change while those fields do not.
bool answersFromArguments(std::string_view function) {
    // Matched by exact name. A function absent from this list makes learnReads give up on tracking
    // reads.
    static constexpr std::string_view kFunctions[] = {
        "ABS",   "ALLTRIM", "ASC",     "AT",    "CHR",       "DAY",   "DELETED", "DESCEND", "DTOS",
        "EMPTY", "INT",     "LEFT",    "LEN",   "LOWER",     "LTRIM", "MAX",     "MIN",     "MONTH",
        "PADC",  "PADL",    "PADR",    "RECNO", "REPLICATE", "RIGHT", "ROUND",   "RTRIM",   "SPACE",
        "STR",   "STRTRAN", "STRZERO", "STUFF", "SUBSTR",    "TRIM",  "UPPER",   "VAL",     "YEAR",
    };
    return std::find(std::begin(kFunctions), std::end(kFunctions), function) != std::end(kFunctions);
}

int byteOrder(std::string_view a, std::string_view b) {
    int order = a.compare(b);
    // order > 0 converts to 1, so the result is -1, 0 or 1 whatever size of difference compare
    // returns.
    return order < 0 ? -1 : order > 0;
}

}  // namespace

const cdx::Collation& eswinCollation() {
    // Built on the first call and shared after that. A function-local static is initialised once,
    // even with concurrent first calls.
    static const cdx::Collation eswin = makeEswin();
    return eswin;
}

Key seekKey(const rt::Value& value) {
    // A string goes out as given, unpadded, so a shorter text can serve as a partial key in
    // compare.
    if (value.isString()) return value.string();
    if (value.isNumber()) return cdx::numericKey(value.asDouble());
    if (value.isDate()) return cdx::dateKey(value.dayNumber());
    if (value.isLogical()) return cdx::logicalKey(value.asLogical());
    throw EngineError(GenCode::DataType,
                      "a value of type " + std::string(1, value.typeLetter()) + " cannot be sought");
}

TagKeys::TagKeys(std::string_view tagName, std::string_view keyText, std::string_view forText,
                 RecordSource& records, std::optional<std::uint16_t> keyLength)
    : tagName_(tagName), keyText_(keyText), forText_(forText), records_(records) {
    if (!keyLength) {
        learnKeys(keyLength);
        return;
    }
    // A stored tag whose texts do not compile, or name what this table lacks, does not fit the table: its
    // index is damaged, which an open survives, rather than a failure of the program.
    try {
        // While this block stands, a run-time error raised while evaluating the key becomes a
        // corruption. The corruption names the tag, the error and the key text.
        rt::ScopedErrorBlock unfit([this](rt::Error& error) -> rt::Value {
            throw corruption("the key of tag " + tagName_ + " cannot be computed on this table (" +
                             error.description + (error.operation.empty() ? "" : ": " + error.operation) +
                             "): " + keyText_);
        });
        learnKeys(keyLength);
    } catch (const EngineError& failure) {
        // Any other EngineError, such as a syntax or width error, is rethrown as a corruption
        // carrying the same text.
        if (failure.genCode() == GenCode::Corruption) throw;
        throw corruption(failure.what());
    }
}

void TagKeys::learnKeys(std::optional<std::uint16_t> keyLength) {
    key_ = compiled(tagName_, "key expression", keyText_);
    if (!forText_.empty()) condition_ = compiled(tagName_, "FOR condition", forText_);
    Record blank = records_.blankRecord();
    // Evaluated under record number recordCount() + 1, one past the last record. Example: if the
    // blank record's key is a 20-byte text, a new tag gets length 20.
    rt::Value sample = records_.evaluateOn(*key_, records_.recordCount() + 1, blank);
    if (sample.isString()) {
        type_ = cdx::KeyType::Character;
        // A stored length takes precedence. If it differs from what the expression gives, the
        // check further down catches it.
        std::size_t length = keyLength.value_or(sample.text().size());
        if (length == 0)
            throw EngineError(GenCode::DataWidth, "the key of tag " + tagName_ + " is empty: " + keyText_);
        if (length > kMaxKeyLength) {
            throw EngineError(GenCode::DataWidth, "the key of tag " + tagName_ + " is " +
                                                      std::to_string(length) +
                                                      " bytes long, above 240: " + keyText_);
        }
        length_ = std::uint16_t(length);
    } else if (sample.isNumber() || sample.isDate()) {
        // Numbers and dates share the 8-byte numeric form; only dates_ tells them apart.
        type_ = cdx::KeyType::Numeric;
        length_ = 8;
        dates_ = sample.isDate();
    } else if (sample.isLogical()) {
        type_ = cdx::KeyType::Logical;
        length_ = 1;
    } else {
        throw EngineError(GenCode::DataType, "the key of tag " + tagName_ + " gives a value of type " +
                                                 std::string(1, sample.typeLetter()) + ": " + keyText_);
    }
    // This also checks non-character keys: a numeric tag stored with any length but 8 is refused.
    if (keyLength && *keyLength != length_) {
        throw corruption("tag " + tagName_ + " stores keys of " + std::to_string(*keyLength) +
                         " bytes where its expression gives " + std::to_string(length_) + ": " + keyText_);
    }
    learnReads();
}

void TagKeys::learnReads() {
    const TableLayout& layout = records_.layout();
    // Byte 0 (the deletion flag) and every system field's bytes count as reads, whatever the
    // expressions name.
    std::vector<Bytes> reads{{0, 1}};  // the deletion flag
    for (const FieldDescriptor& field : layout.fields) {
        if (field.isSystem()) reads.push_back({field.offset, field.length});  // null bits
    }
    for (const expr::Expression* expression : {&*key_, condition_ ? &*condition_ : nullptr}) {
        if (!expression) continue;
        for (const std::string& function : expression->functions()) {
            // Returning here leaves reads_ unset, because only the final assignment sets it.
            // mayChange then answers true for every write and fromRecordAlone is false.
            if (!answersFromArguments(function)) return;
        }
        for (const std::string& name : expression->names()) {
            auto field = std::find_if(layout.fields.begin(), layout.fields.end(),
                                      [&](const FieldDescriptor& f) { return f.name == name; });
            // Tracking also stops for a name that is not a field of this table, or for a memo
            // field. Names are compared exactly against the upper-case descriptor names.
            if (field == layout.fields.end() || field->isMemo()) return;
            reads.push_back({field->offset, field->length});
        }
    }
    reads_ = std::move(reads);
}

bool TagKeys::mayChange(const Record& before, const Record& after) const {
    if (!reads_ || before.size() != after.size()) return true;
    return std::any_of(reads_->begin(), reads_->end(), [&](const Bytes& bytes) {
        // Images of different sizes, or a range reaching past the image, count as a change rather
        // than being compared.
        return bytes.offset + bytes.length > before.size() ||
               std::memcmp(before.data() + bytes.offset, after.data() + bytes.offset, bytes.length) != 0;
    });
}

const cdx::Collation& TagKeys::collation() const {
    return type_ == cdx::KeyType::Character ? eswinCollation() : cdx::Collation::machine();
}

Key TagKeys::keyOf(const rt::Value& value) const {
    // The value must match the type learned at construction. A key that gave a string on the blank
    // record and a number on this one is refused.
    bool fits = type_ == cdx::KeyType::Character ? value.isString()
                : type_ == cdx::KeyType::Numeric ? value.isNumber() || value.isDate()
                                                 : value.isLogical();
    if (!fits) {
        throw EngineError(GenCode::DataType, "the key of tag " + tagName_ + " gives a value of type " +
                                                 std::string(1, value.typeLetter()) + ": " + keyText_);
    }
    if (type_ == cdx::KeyType::Character) return cdx::characterKey(value.text(), length_);
    return seekKey(value);
}

Key TagKeys::key(std::uint32_t recno, const Record& image) const {
    return keyOf(records_.evaluateOn(*key_, recno, image));
}

std::optional<Key> TagKeys::qualifyingKey(std::uint32_t recno, const Record& image) const {
    if (condition_) {
        rt::Value holds = records_.evaluateOn(*condition_, recno, image);
        // A FOR value that is not logical counts as false and leaves the record out of the tag.
        if (!holds.isLogical() || !holds.asLogical()) return std::nullopt;
    }
    return key(recno, image);
}

int TagKeys::compare(std::string_view stored, std::string_view key, SeekMatch match) const {
    Key wanted(key);
    // Exact matches and non-character keys pad the sought key to full length with the type's fill
    // byte. A Partial character match instead cuts the stored key to the sought length. Example:
    // stored "SMITH" padded to 10 and sought "SMI" compare equal as Partial, since only "SMI" is
    // compared, but differ as Exact.
    if (match == SeekMatch::Exact || type_ != cdx::KeyType::Character) {
        if (wanted.size() < length_) wanted.resize(length_, cdx::fillByte(type_));
    } else {
        stored = stored.substr(0, std::min(stored.size(), wanted.size()));
    }
    if (type_ != cdx::KeyType::Character) return byteOrder(stored, wanted);
    return eswinCollation().compare(stored, wanted);
}

}  // namespace kx::db
