#pragma once
// Local date-time text of a culture: its general date-and-time form and the strict parse of it, so a
// moment written when the app loses focus reads back as the same moment.
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/date_time.h"

namespace engine {

class Culture {
public:
    /// "M/d/yyyy h:mm:ss tt": "12/23/2026 8:30:41 AM"; 12 AM is midnight, 12 PM is noon.
    static Culture enUS();
    /// "MM/dd/yyyy HH:mm:ss": "12/23/2026 08:30:41".
    static Culture invariant();

    const std::string& name() const { return name_; }
    /// Pattern letters: yyyy year, M/MM month, d/dd day, h/hh 12-hour, H/HH 24-hour, mm, ss, tt AM/PM.
    const std::string& generalPattern() const { return pattern_; }

    /// Expects a valid time (DateTime::isValid).
    std::string formatGeneral(const DateTime& t) const;
    /// Reads exactly the general form: one-letter fields take one or two digits, two-letter fields
    /// exactly two, the year four; the designator is "AM" or "PM". Rejects out-of-range fields, a
    /// day the month does not have and any text before or after. Leaves `out` alone on failure.
    bool parseGeneral(std::string_view text, DateTime& out) const;

private:
    Culture(std::string name, std::string pattern) : name_(std::move(name)), pattern_(std::move(pattern)) {}

    std::string name_;
    std::string pattern_;
};

}  // namespace engine
