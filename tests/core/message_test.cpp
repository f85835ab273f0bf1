// Messages as data: the English text made from an id's pattern and its parts (nested messages in
// their places, a part holding a placeholder kept as it is), every id's pattern and key well
// formed, and the statuses and results that carry a message.
#include "core/message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/marker_roles.h"
#include "core/result.h"

namespace kinovo {
namespace {

TEST(Message, IsFormattedFromItsPatternAndParts) {
    const struct {
        const char* what;
        Message message;
        std::string english;
    } cases[] = {
        {"numbers as std::to_string writes them",
         MakeMessage(MessageId::takeTooFewFrames, std::size_t{12}, 41),
         "The take holds only 12 frames; at least 41 are needed."},
        {"parts in the order of their numbers, not of the pattern",
         MakeMessage(MessageId::trcTooManyValues, 5, 7, 3),
         "The file's 5 frames of 7 markers would need more values than its 3 bytes can hold."},
        {"a nested message in its place",
         MakeMessage(MessageId::mappingLine, 3,
                     MakeMessage(MessageId::mappingExpectedClose,
                                 MakeMessage(MessageId::mappingEndOfLine))),
         "line 3: expected ')', found the end of the line."},
        {"a part holding a placeholder stays as it is",
         MakeMessage(MessageId::fileMissing, "\"/tmp/%1 and %2.txt\""),
         "The file \"/tmp/%1 and %2.txt\" does not exist."},
        {"a placeholder without its part stays as it is",
         MakeMessage(MessageId::cannotWrite, "\"a.csv\""), "Cannot write \"a.csv\": %2"},
        {"plain text as it is", PlainMessage("--frames takes A:B"), "--frames takes A:B"},
        {"no message", Message{}, ""},
        {"no message for no text", PlainMessage(""), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatMessage(c.message), c.english);
    }
    EXPECT_TRUE(PlainMessage("").IsEmpty());
}

TEST(Message, ComparesIdsAndPartsNestedMessagesIncluded) {
    const Message nested = MakeMessage(MessageId::mappingLine, 3, MakeMessage(MessageId::wordLeft));
    EXPECT_EQ(nested, MakeMessage(MessageId::mappingLine, "3", MakeMessage(MessageId::wordLeft)));
    EXPECT_NE(nested, MakeMessage(MessageId::mappingLine, 3, MakeMessage(MessageId::wordRight)));
    // A text that reads as a message is still not that message.
    EXPECT_NE(nested, MakeMessage(MessageId::mappingLine, 3, "left"));
    EXPECT_NE(nested, MakeMessage(MessageId::mappingLine, 4, MakeMessage(MessageId::wordLeft)));
}

// The numbers of a pattern's placeholders, in the order met.
std::vector<int> PlaceholderNumbers(std::string_view pattern) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] == '%' && pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            numbers.push_back(pattern[i + 1] - '0');
        }
    }
    return numbers;
}

TEST(Message, EveryIdHasAKeyOfItsOwnAndAPatternNumberedFromOne) {
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < kMessageIdCount; ++i) {
        const auto id = static_cast<MessageId>(i);
        SCOPED_TRACE(MessageKey(id));
        EXPECT_FALSE(MessageKey(id).empty());
        EXPECT_TRUE(keys.insert(MessageKey(id)).second) << "a key given twice";
        EXPECT_EQ(MessagePattern(id).empty(), id == MessageId::none);
        // %1 to %n, each once: a translation can then place every part.
        std::vector<int> numbers = PlaceholderNumbers(MessagePattern(id));
        std::sort(numbers.begin(), numbers.end());
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            EXPECT_EQ(numbers[n], static_cast<int>(n) + 1) << MessagePattern(id);
        }
    }
}

// A message speaks of the file's markers and the body's landmarks, never of Kinovo's internal
// marker names (a user of another lab's set has no "waist_back_left" to look for); only a mapping
// file's own messages use them, since its targets are written in them.
TEST(Message, NamesNoInternalMarkerOutsideTheMappingsOwnMessages) {
    std::vector<std::string> internal = {"waist_center",    "waist_side_left",  "waist_side_right",
                                         "waist_back_left", "waist_back_right", "chest_front",
                                         "chest_back",      "neck_back"};
    for (const std::string_view key : kMarkerKeys) {
        const std::string name(key.substr(1, key.size() - 2));
        if (name.find('_') != std::string::npos) {
            internal.push_back(name);
        }
    }
    for (std::size_t i = 0; i < kMessageIdCount; ++i) {
        const auto id = static_cast<MessageId>(i);
        if (MessageKey(id).starts_with("mapping_")) {
            continue;
        }
        const std::string_view pattern = MessagePattern(id);
        for (const std::string& name : internal) {
            EXPECT_EQ(pattern.find(name), std::string_view::npos) << MessageKey(id) << ": " << name;
        }
    }
}

TEST(Status, CarriesItsMessageAndItsEnglishText) {
    const Status failure = Status::Failure(MessageId::takeMissingMarker, "hand_left");
    EXPECT_FALSE(failure);
    EXPECT_EQ(failure.GetMessage(), MakeMessage(MessageId::takeMissingMarker, "hand_left"));
    EXPECT_EQ(failure.Message(), "The take has no columns for the marker \"hand_left\".");

    // Text from outside the program is a message of its own id, shown as it is.
    const Status outside = Status::Failure(std::string("Invalid argument"));
    EXPECT_FALSE(outside);
    EXPECT_EQ(outside.GetMessage().id, MessageId::plainText);
    EXPECT_EQ(outside.Message(), "Invalid argument");

    for (const Status& silent : {Status::Silent(), Status::Failure(std::string())}) {
        EXPECT_FALSE(silent);
        EXPECT_TRUE(silent.GetMessage().IsEmpty());
        EXPECT_EQ(silent.Message(), "");
    }
    EXPECT_TRUE(Status::Ok());
    EXPECT_TRUE(Status::Ok().GetMessage().IsEmpty());

    // A result made from a success has no value: it fails, and says so.
    const Result<int> none{Status::Ok()};
    EXPECT_FALSE(none);
    EXPECT_EQ(none.GetStatus().GetMessage().id, MessageId::noResult);
    EXPECT_EQ(none.Message(), "The operation gave no result.");
}

}  // namespace
}  // namespace kinovo
