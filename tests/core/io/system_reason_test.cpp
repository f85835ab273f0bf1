// The system's reasons for a file that cannot be read or written: the common ones as messages of
// their own, whose English is the C library's own wording (so the text told is what it always
// was), any other in the C library's words as they are.
#include "core/io/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace kinovo {
namespace {

TEST(SystemReason, TheCommonReasonsAreMessagesInTheCLibrarysWords) {
    const struct {
        int error;
        MessageId id;
    } cases[] = {
        {ENOENT, MessageId::systemNoSuchFile},   {EACCES, MessageId::systemPermissionDenied},
        {EISDIR, MessageId::systemIsADirectory}, {ENOTDIR, MessageId::systemNotADirectory},
        {ENOSPC, MessageId::systemNoSpace},      {EROFS, MessageId::systemReadOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const MessageArg reason = SystemReason(c.error);
        ASSERT_TRUE(reason.IsMessage());
        EXPECT_EQ(reason.Nested().id, c.id);
        // Tests run in the C locale, where the C library speaks English.
        EXPECT_EQ(FormatMessage(reason.Nested()), std::strerror(c.error));
    }
}

TEST(SystemReason, AnyOtherIsTheCLibrarysTextAsItIs) {
    for (const int error : {EIO, EMFILE, ENAMETOOLONG}) {
        const MessageArg reason = SystemReason(error);
        EXPECT_FALSE(reason.IsMessage());
        EXPECT_EQ(reason.Text(), std::strerror(error));
    }
}

}  // namespace
}  // namespace kinovo
