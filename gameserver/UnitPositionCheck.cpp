/*
 * Reads a stored record from a store request, p5 onward. It refuses with RequestError any value
 * outside its field's range, unknown draw-offer bits, a malformed level text, and a move text that
 * is too long or holds control characters.
 */
#include "UnitPositionCheck.h"

#include "UnitSnapshotCodec.h"

namespace cubrix::server {

namespace {
constexpr int FirstFieldParameter = 5, FirstStoredStatus = 2;
constexpr std::size_t MaxMoveText = 100;
} // namespace

bool ValidLevelText(const std::string& text) {
    std::array<int, 81> codes{};
    int count = 0;
    return !ParseLevelText(text, codes, count, TLevelTextForm::Exact);
}

TStoredRecord ReadStoredRecord(const TRequest& r) {
    TStoredRecord record;
    // p5 ... p27 are the snapshot's fields in the codec's order.
    int number = FirstFieldParameter;
    // The counter advances once per visited field, so the codec's field order alone decides which
    // pN each field is read from.
    ForEachSnapshotField(record.Position, [&](const TSnapshotField& field, auto& value) {
        const int parameter = number++;
        if constexpr (IsNumberValue<decltype(value)>) {
            // A stored position always has a side to move or is over: status 1 (no game) is never stored.
            const int low = parameter == FirstFieldParameter ? FirstStoredStatus : field.Low;
            value = static_cast<int>(r.Int(parameter, low, field.High));
            // Only bits within 0xF0 may be set: 0x30 passes, 0x31 is refused.
            if (field.Kind == TSnapshotField::DrawBits && (value & ~0xF0) != 0)
                throw TRefusal(TResult::RequestError, "unknown draw offer bits");
        } else {
            value = r.Text(parameter);
            if (!ValidLevelText(value)) throw TRefusal(TResult::RequestError, "malformed level text");
        }
    });
    record.LastMover = static_cast<int>(r.Int(28, 1, 5));
    record.MoveText = r.Text(29);
    if (record.MoveText.size() > MaxMoveText) throw TRefusal(TResult::RequestError, "move text too long");
    // Bytes are read unsigned, so bytes from 0x80 up, as in UTF-8 text, pass; only C0 controls and
    // DEL are refused.
    for (unsigned char c : record.MoveText)
        if (c < 0x20 || c == 0x7F)
            throw TRefusal(TResult::RequestError, "control character in the move text");
    return record;
}

} // namespace cubrix::server
