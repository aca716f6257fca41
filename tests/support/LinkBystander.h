#pragma once

#include "link/port/LinkGuard.h"

// An owner of no procedure on the link, registered for as long as it lives:
// what it asks of the guard (procedureBesides) names whatever else runs.
class LinkBystander final : public LinkProcedures {
public:
    explicit LinkBystander(LinkGuard& guard) : guard_(guard) { guard_.addProcedures(*this); }
    ~LinkBystander() override { guard_.removeProcedures(*this); }
    LinkBystander(const LinkBystander&) = delete;
    LinkBystander& operator=(const LinkBystander&) = delete;

    // The procedure that holds the link now, empty when none does.
    QString runningNow() const { return guard_.procedureBesides(*this); }

    QString runningProcedure() const override { return {}; }
    QString workUsingPort() const override { return {}; }
    bool endForClosing(std::function<void()>) override { return false; }

private:
    LinkGuard& guard_;
};
