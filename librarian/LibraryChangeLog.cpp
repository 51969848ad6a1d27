/*
 * Keeps one plug-in instance's unwritten library edits as a list of operations and replays them on
 * whatever the shared library file holds when a write happens. Each operation stores its record
 * bytes together with occurrence counts taken from this instance's list at the moment of the edit.
 * The Application class replays the operations on the file's records: it indexes them by a hash
 * that ignores the name and category bytes, and it only marks removals until the end. Aliases
 * record programs whose merged bytes differ from this instance's view after a change, so later
 * operations on those programs still find them. writeTo takes the lock, reads the file, applies
 * the operations and writes the result, and it commits the operations and aliases only after a
 * successful write.
 */
#include "librarian/LibraryChangeLog.h"

#include "storage/FileData.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <unordered_map>

namespace
{
    // The name occupies bytes nameStart up to (not including) nameEnd, and the category is a
    // single byte. The subtractions below need nameEnd to be no greater than categoryByte.
    constexpr size_t recordBytes = (size_t) LibraryFile::recordSize;
    constexpr size_t nameStart = (size_t) LibraryFile::nameOffset;
    constexpr size_t nameEnd = nameStart + (size_t) LibraryFile::nameLength;
    constexpr size_t categoryByte = (size_t) LibraryFile::categoryOffset;

    // The input is folded in eight bytes at a time, each word followed by a multiply and an
    // xor-shift, and the bytes left over are folded one by one. For a length of 13 that is one
    // word and then five single bytes. The hash depends on host byte order, which is fine because
    // it only keys in-memory buckets.
    void mixInto (uint64_t& hash, const uint8_t* bytes, size_t length) noexcept
    {
        size_t i = 0;

        for (; i + 8 <= length; i += 8)
        {
            uint64_t word;
            std::memcpy (&word, bytes + i, 8);
            hash = (hash ^ word) * 1099511628211ull;
            hash ^= hash >> 29;
        }

        for (; i < length; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }

    // Only a bucket key: every hit is compared byte for byte.
    uint64_t programHash (const uint8_t* record) noexcept
    {
        // Three spans are hashed: the bytes before the name, the bytes between the name and the
        // category, and the bytes after the category. A renamed or re-categorised copy of a
        // program therefore lands in the same bucket.
        uint64_t hash = 14695981039346656037ull;
        mixInto (hash, record, nameStart);
        mixInto (hash, record + nameEnd, categoryByte - nameEnd);
        mixInto (hash, record + categoryByte + 1, recordBytes - categoryByte - 1);
        return hash;
    }

    bool sameRecord (const uint8_t* a, const uint8_t* b) noexcept
    {
        return std::memcmp (a, b, recordBytes) == 0;
    }

    const uint8_t* recordAt (const LibraryFile::Block& block, int index) noexcept
    {
        // There is no bounds check here; every caller passes an index below the record count.
        return block.data() + (size_t) index * recordBytes;
    }

    // How many records before `index` equal it, and how many are the same program.
    std::pair<int, int> occurrencesBefore (const LibraryFile::Block& library, int index)
    {
        // Example: for a list [A, A renamed, A] and index 2, program is 2 and exact is 1. Each
        // call walks every earlier record, so its cost grows with the index.
        const auto* record = recordAt (library, index);
        int exact = 0, program = 0;

        for (int i = 0; i < index; ++i)
        {
            const auto* other = recordAt (library, i);

            if (LibraryChangeLog::sameProgram (other, record))
            {
                ++program;

                if (sameRecord (other, record))
                    ++exact;
            }
        }

        return { exact, program };
    }
}

//==============================================================================
/** The file's records while the operations are applied: removed records are only
    marked until the end, and a hash of each program keeps a lookup from walking
    the whole file, so a library of thousands of programs stays linear. */
class LibraryChangeLog::Application
{
public:
    Application (Block fileRecords, std::vector<Alias>& aliasesToUpdate)
        : records (std::move (fileRecords)), aliases (aliasesToUpdate)
    {
        // The block is cut to the whole number of records that getNumRecords counts, so any
        // trailing partial bytes never take part.
        records.resize ((size_t) LibraryFile::getNumRecords (records) * recordBytes);
        const auto count = LibraryFile::getNumRecords (records);
        alive.assign ((size_t) count, true);
        buckets.reserve ((size_t) count);

        // Indices are pushed in ascending order, and append adds larger ones later, so every
        // bucket stays in file order. The occurrence counts in findEqual and findProgram rely on
        // this order.
        for (int i = 0; i < count; ++i)
            buckets[programHash (recordAt (records, i))].push_back (i);
    }

    void add (const uint8_t* record)
    {
        // A record that a live record already matches byte for byte is skipped, so an add that
        // another instance already made is not added a second time.
        if (findEqual (record, 0) < 0)
            append (record);
    }

    void append (const uint8_t* record)
    {
        // The new index is the record count before the insert.
        const auto index = LibraryFile::getNumRecords (records);
        records.insert (records.end(), record, record + recordBytes);
        alive.push_back (true);
        buckets[programHash (record)].push_back (index);
    }

    void remove (const uint8_t* known, int exactOccurrence)
    {
        // When the file holds fewer equal records than the occurrence asks for, findEqual returns
        // the last one, so that one is removed. When the file holds none, nothing is removed,
        // because a copy renamed elsewhere no longer matches exactly.
        const auto found = findEqual (expectedFor (known), exactOccurrence);

        if (found >= 0)
            alive[(size_t) found] = false;

        forget (known);
    }

    void change (const Operation& op)
    {
        const auto* known = op.records.data();
        const auto* expected = expectedFor (known);
        // An alias redirects the lookup to the bytes the file now holds for a program that an
        // earlier merged change made different.
        auto found = findEqual (expected, op.exactOccurrence);

        // Renamed or re-categorised elsewhere: still the same program.
        if (found < 0)
            found = findProgram (expected, op.keyOccurrence);

        // Any old alias for the known bytes is dropped before a new one may be added below, so at
        // most one alias from this change survives.
        forget (known);

        // Deleted elsewhere: a rename does not bring it back.
        if (found < 0)
            return;

        // The program hash ignores name and category, so editing the record in place leaves it in
        // the correct bucket.
        auto* target = records.data() + (size_t) found * recordBytes;

        if (op.nameChanged)
            std::memcpy (target + nameStart, op.changed.data() + nameStart, nameEnd - nameStart);

        if (op.categoryChanged)
            target[categoryByte] = op.changed[categoryByte];

        // Example: this instance renames a program while another instance changes its category
        // from 2 to 5. The target ends up with the new name and category 5, which differs from
        // op.changed, so an alias maps op.changed to the file's bytes.
        if (! sameRecord (target, op.changed.data()))
            aliases.emplace_back (op.changed, LibraryFile::getLibProgram (records, found));
    }

    Block takeResult()
    {
        Block result;
        result.reserve (records.size());
        const auto count = LibraryFile::getNumRecords (records);

        // Live records keep their relative order; records removed by any operation drop out here
        // at once.
        for (int i = 0; i < count; ++i)
            if (alive[(size_t) i])
                result.insert (result.end(), recordAt (records, i), recordAt (records, i) + recordBytes);

        return result;
    }

private:
    // The n-th live record equal to this one (the last when there are fewer), or -1.
    int findEqual (const uint8_t* record, int occurrence) const
    {
        // Example: with equal records at 3, 7 and 9, an occurrence of 1 gives 7 and an occurrence
        // of 5 gives 9, because found keeps the last match when the count runs out.
        const auto bucket = buckets.find (programHash (record));

        if (bucket == buckets.end())
            return -1;

        int found = -1, seen = 0;

        for (auto i : bucket->second)
        {
            if (alive[(size_t) i] && sameRecord (recordAt (records, i), record))
            {
                found = i;

                if (seen++ == occurrence)
                    break;
            }
        }

        return found;
    }

    // The n-th live record of the same program, or -1 when the file holds fewer.
    int findProgram (const uint8_t* record, int occurrence) const
    {
        // Unlike findEqual, this lookup gives -1 when there are fewer matches than the occurrence
        // asks for.
        const auto bucket = buckets.find (programHash (record));

        if (bucket == buckets.end())
            return -1;

        int seen = 0;

        for (auto i : bucket->second)
            if (alive[(size_t) i] && sameProgram (recordAt (records, i), record) && seen++ == occurrence)
                return i;

        return -1;
    }

    const uint8_t* expectedFor (const uint8_t* known) const
    {
        // The aliases are searched linearly, and the first alias whose key matches wins.
        for (const auto& alias : aliases)
            if (sameRecord (alias.first.data(), known))
                return alias.second.data();

        return known;
    }

    void forget (const uint8_t* known)
    {
        aliases.erase (std::remove_if (aliases.begin(), aliases.end(),
                                       [known] (const Alias& alias) { return sameRecord (alias.first.data(), known); }),
                       aliases.end());
    }

    // aliases refers to the caller's vector, so an Application must not outlive it.
    Block records;
    std::vector<bool> alive;
    std::unordered_map<uint64_t, std::vector<int>> buckets;
    std::vector<Alias>& aliases;
};

//==============================================================================
LibraryChangeLog::LibraryChangeLog() = default;

LibraryChangeLog::~LibraryChangeLog() = default;

void LibraryChangeLog::clear()
{
    operations.clear();
    aliases.clear();
}

bool LibraryChangeLog::sameProgram (const uint8_t* a, const uint8_t* b) noexcept
{
    // This compares the same three spans that programHash hashes, so records it calls equal always
    // share a bucket.
    return std::memcmp (a, b, nameStart) == 0
           && std::memcmp (a + nameEnd, b + nameEnd, categoryByte - nameEnd) == 0
           && std::memcmp (a + categoryByte + 1, b + categoryByte + 1, recordBytes - categoryByte - 1) == 0;
}

void LibraryChangeLog::recordAdd (const uint8_t* record)
{
    if (record == nullptr)
        return;

    // The full recordBytes are copied from the pointer, so the caller must pass a whole record.
    Operation op { Kind::add, Block (record, record + recordBytes) };
    operations.push_back (std::move (op));
}

void LibraryChangeLog::recordAppend (const Block& records)
{
    recordWholeRecords (Kind::append, records);
}

void LibraryChangeLog::recordDelete (const Block& library, int index)
{
    if (! LibraryFile::isValidIndex (library, index))
        return;

    const auto* record = recordAt (library, index);
    Operation op { Kind::remove, Block (record, record + recordBytes) };
    // The occurrences are counted in this instance's list before the delete changes it, which
    // matches how they are used on replay.
    std::tie (op.exactOccurrence, op.keyOccurrence) = occurrencesBefore (library, index);
    operations.push_back (std::move (op));
}

void LibraryChangeLog::recordChange (const Block& library, int index, const Record& changed)
{
    if (! LibraryFile::isValidIndex (library, index))
        return;

    const auto* record = recordAt (library, index);
    Operation op { Kind::change, Block (record, record + recordBytes) };
    op.changed = changed;
    // Only the name and category bytes are compared; the other bytes of changed are not checked
    // here.
    op.nameChanged = std::memcmp (record + nameStart, changed.data() + nameStart, nameEnd - nameStart) != 0;
    op.categoryChanged = record[categoryByte] != changed[categoryByte];

    // An edit that leaves both fields unchanged is not logged.
    if (! op.nameChanged && ! op.categoryChanged)
        return;

    std::tie (op.exactOccurrence, op.keyOccurrence) = occurrencesBefore (library, index);
    operations.push_back (std::move (op));
}

void LibraryChangeLog::recordClear (const Block& library)
{
    recordWholeRecords (Kind::clearShown, library);
}

void LibraryChangeLog::recordWholeRecords (Kind kind, const Block& records)
{
    // Only whole records are taken, from offset zero, and an empty block adds no operation.
    auto whole = LibraryFile::readRecords (records, 0);

    if (! whole.empty())
        operations.push_back ({ kind, std::move (whole) });
}

//==============================================================================
LibraryChangeLog::Block LibraryChangeLog::applyTo (const Block& fileRecords) const
{
    // The copy lets a const preview run the merge without touching the stored aliases.
    auto scratchAliases = aliases;
    return apply (fileRecords, scratchAliases);
}

LibraryChangeLog::Block LibraryChangeLog::apply (Block fileRecords, std::vector<Alias>& aliasesToUpdate) const
{
    Application application (std::move (fileRecords), aliasesToUpdate);

    // Operations are replayed in the order they were recorded, each against the result of the ones
    // before it.
    for (const auto& op : operations)
    {
        const auto count = LibraryFile::getNumRecords (op.records);

        switch (op.kind)
        {
            case Kind::add:
                application.add (op.records.data());
                break;

            case Kind::append:
                // Appended records are not checked for duplicates, unlike add.
                for (int i = 0; i < count; ++i)
                    application.append (recordAt (op.records, i));
                break;

            case Kind::remove:
                application.remove (op.records.data(), op.exactOccurrence);
                break;

            case Kind::change:
                application.change (op);
                break;

            case Kind::clearShown:
                // Each program shown takes one equal record with it, the first still there.
                for (int i = 0; i < count; ++i)
                    application.remove (recordAt (op.records, i), 0);
                break;
        }
    }

    return application.takeResult();
}

LibraryChangeLog::WriteResult LibraryChangeLog::writeTo (const juce::File& file, DataFileLock::Wait wait)
{
    if (operations.empty())
        return WriteResult::nothingToWrite;

    // The lock is held until the function returns, on every path.
    const DataFileLock fileLock (file, wait);

    if (! fileLock.mayWrite())
        return fileLock.isBusy() ? WriteResult::busy : WriteResult::failed;

    // Read only in part, the file would lose every program past the limit.
    if (FileData::isLargerThan (file))
        return WriteResult::tooLarge;

    const auto onDisk = FileData::readFileData (file);

    // A file that is there but gives nothing could not be read: writing now
    // would put this instance's changes alone in its place.
    if (onDisk.empty() && FileData::isExistingFile (file) && file.getSize() > 0)
        return WriteResult::failed;

    // The aliases are changed only in this copy until the write succeeds, so any early return
    // leaves both operations and aliases ready for a retry.
    auto scratchAliases = aliases;
    const auto records = apply (LibraryFile::readRecords (onDisk), scratchAliases);

    // The format never holds an empty library; the changes wait for the next one.
    if (LibraryFile::getNumRecords (records) == 0)
        return WriteResult::nothingWouldRemain;

    const auto image = LibraryFile::buildImage (records);

    // When the file already holds exactly this image, nothing is written, yet the changes still
    // count as written.
    if (image != onDisk && ! FileData::writeFileData (file, image))
        return WriteResult::failed;

    operations.clear();
    aliases = std::move (scratchAliases);
    return WriteResult::written;
}
