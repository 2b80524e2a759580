#include "cli/BatchLine.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using OrderedJson = nlohmann::ordered_json;

// The line as nlohmann::json writes the object: keys in the documented order, bytes that
// are not UTF-8 replaced.
std::string dumpedObject(const OrderedJson &object) {
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Answer lines, written without a JSON value, are byte for byte what nlohmann::json writes
// for every kind of id and text: each ASCII byte, UTF-8, and bytes that are not UTF-8.
TEST(BatchLine, AnswersAreWrittenAsTheJsonLibraryWritesThem) {
    std::string everyAscii;
    for (int c = 0; c < 128; ++c)
        everyAscii += static_cast<char>(c);
    const std::string texts[] = {"",
                                 "Irreducible Factors = 1\nx + 1\n",
                                 everyAscii,
                                 "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80",
                                 "bad \xff\xfe bytes\t\"quoted\"\\",
                                 "cut \xe2\x80"};
    const nlohmann::json ids[] = {nullptr,
                                  12,
                                  -3,
                                  2.5,
                                  "id \x01\xc3\xa9",
                                  nlohmann::json::array({1, "a"}),
                                  nlohmann::json::object({{"k", true}})};
    for (const auto &id : ids) {
        const auto withId = [&] {
            OrderedJson object = OrderedJson::object();
            if (!id.is_null()) object["id"] = id;
            return object;
        };
        for (const auto &text : texts) {
            OrderedJson result = withId();
            result["z"] = text;
            result["r"] = text;
            result["notes"] = text;
            EXPECT_EQ(answerLine(id, {text, text, {}, {}, {}, {}, text, {}}), dumpedObject(result));

            OrderedJson record = withId(); // a record without a z answers an empty one
            record["z"] = "";
            record["notes"] = text;
            EXPECT_EQ(answerLine(id, Outcome::record(text, "")), dumpedObject(record));

            OrderedJson failure = withId();
            failure["message"] = text;
            failure["reason"] = text;
            failure["place"] = "y 2 5";
            EXPECT_EQ(answerLine(id, Outcome::fail(text, text, FaultPlace{'y', 2, 5})),
                      dumpedObject(failure));

            OrderedJson error = withId();
            error["line"] = 7;
            error["error"] = text;
            BatchLine line;
            line.line = 7;
            line.id = id;
            line.error = text;
            EXPECT_EQ(errorLine(line), dumpedObject(error));
        }
    }
}

} // namespace
