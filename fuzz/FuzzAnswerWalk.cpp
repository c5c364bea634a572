// The client's walk of the server's answers: any body is parsed or refused, the records of a list (array
// elements or object members) are walked and their members read as the windows read them.
#include "UnitServerExchange.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

using namespace cubrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QJsonValue> answer = TServerExchange::ParseAnswer(body);
    if (!answer) return 0;
    const std::vector<QJsonValue> records = AnswerRecords(*answer);
    const qsizetype expected = answer->isArray()    ? answer->toArray().size()
                               : answer->isObject() ? answer->toObject().size()
                                                    : 0;
    if (static_cast<qsizetype>(records.size()) != expected) std::abort();
    for (const QJsonValue& record : records)
        for (const char* name : {"ID", "STATUS", "LEVEL_1", "LOGIN", "re", "co", "WIN"}) {
            (void)MemberInt(record, name);
            (void)MemberText(record, name);
        }
    (void)MemberInt(*answer, "re");
    return 0;
}
