// Each library's trace category: named "veldo." and the library, silent
// unless switched on, and switched on by the rules QT_LOGGING_RULES takes.
// The link's traffic has a category of its own: "veldo.*" switches it on,
// "veldo.link" alone does not.
#include "acquisition/AcquisitionLog.h"
#include "advanced/AdvancedLog.h"
#include "analysis/AnalysisLog.h"
#include "calibration/CalibrationLog.h"
#include "core/CoreLog.h"
#include "flash/FlashLog.h"
#include "link/LinkLog.h"
#include "reporting/ReportingLog.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

struct Category {
    const char* name;
    const QLoggingCategory& (*category)();
};

const Category kCategories[] = {
    {"veldo.core", veldoCoreLog},
    {"veldo.link", veldoLinkLog},
    {"veldo.link.traffic", veldoLinkTrafficLog},
    {"veldo.acquisition", veldoAcquisitionLog},
    {"veldo.calibration", veldoCalibrationLog},
    {"veldo.flash", veldoFlashLog},
    {"veldo.reporting", veldoReportingLog},
    {"veldo.analysis", veldoAnalysisLog},
    {"veldo.advanced", veldoAdvancedLog},
};

TEST(TraceCategories, EachIsOffByDefaultAndOnWhenSwitchedOn)
{
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.category().categoryName(), c.name);
        EXPECT_FALSE(c.category().isDebugEnabled());
    }
    {
        const LogCapture all(QStringLiteral("veldo.*=true"));
        for (const Category& c : kCategories)
            EXPECT_TRUE(c.category().isDebugEnabled()) << c.name;
    }
    {
        const LogCapture one(QStringLiteral("veldo.link=true"));
        for (const Category& c : kCategories)
            EXPECT_EQ(c.category().isDebugEnabled(), QLatin1String(c.name) == QLatin1String("veldo.link")) << c.name;
    }
    for (const Category& c : kCategories)
        EXPECT_FALSE(c.category().isDebugEnabled()) << c.name;
}

} // namespace
