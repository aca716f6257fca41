// A first start whose files the disk refuses: nothing is committed, the user
// hears which file and why (not that the instrument failed), and the next
// start installs the calibration.
#include "FirstStartBench.h"

#include "support/FileSizeLimit.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(FirstStartOnAFullDisk, NothingIsCommittedTheDiskIsNamedAndTheNextStartInstalls)
{
    const struct {
        const char* what;
        bool flash;           // the factory flash, or an erased one
        rlim_t room;          // the largest file that still fits
        const char* refused;  // the file the box names, in the unit folder
    } cases[] = {
        // The format files fit; the LED positions read from flash do not.
        {"a flash file", true, 1000, "ledxy.dat"},
        // An erased flash: the first default format file is refused.
        {"a default file", false, 10, "w6_col.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FirstStartBench b;
        ASSERT_TRUE(c.flash ? b.connect() : b.connect(FlashImage{}));
        UnitFolderInstall install;
        {
            const FileSizeLimit full(c.room);
            install = b.start();
        }
        EXPECT_EQ(install, UnitFolderInstall::WriteFailed);
        EXPECT_FALSE(QFileInfo::exists(b.file(kUnit)));
        EXPECT_FALSE(QFileInfo::exists(b.file(unitFolderStagingName(kSerial))));
        ASSERT_EQ(b.prompts.messages.size(), 1) << b.prompts.messages.join('|').toStdString();
        EXPECT_EQ(b.prompts.messages[0],
                  installFailureText(FileWriteResult::failed(b.file(kUnit + "/" + c.refused),
                                                             QStringLiteral("the disk is full"))));
        EXPECT_FALSE(b.prompts.messages[0].contains("VELDO"));

        // With room again the next start reads the flash and installs.
        ASSERT_TRUE(c.flash ? b.connect() : b.connect(FlashImage{}));
        EXPECT_EQ(b.start(), UnitFolderInstall::Installed);
        EXPECT_TRUE(QFileInfo::exists(b.file(kUnit + "/" + c.refused)));
        EXPECT_EQ(b.prompts.messages.size(), 1); // nothing more was said
    }
}

} // namespace
