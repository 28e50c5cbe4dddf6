/*
 * Computes the sun's azimuth and elevation for a place, date and clock time. `LocateSun` turns the
 * clock into a day count, finds the sun's declination and right ascension for it, and gets the
 * hour angle from sidereal time and longitude. Elevation follows from these, azimuth from the
 * elevation before refraction, and refraction is added last. The work is in single precision, and
 * angles pass between the functions in degrees.
 */
#include "physicalsky/solar_position.h"

#include <algorithm>
#include <cmath>

#include "support/numbers.h"

namespace satchel::physicalsky {
namespace {

// Angles are in degrees throughout.
constexpr auto kRadiansPerDegree = static_cast<float>(kPi / 180);
constexpr auto kDegreesPerRadian = static_cast<float>(180 / kPi);

float Sin(float angle) { return std::sin(angle * kRadiansPerDegree); }
float Cos(float angle) { return std::cos(angle * kRadiansPerDegree); }
// Rounding can carry a cosine just past 1, where the arc cosine would be NaN.
float Acos(float cosine) { return std::acos(std::clamp(cosine, -1.0F, 1.0F)) * kDegreesPerRadian; }

// Brings a value into one period, also from below zero: with period 360, 725 gives 5 and -30 gives
// 330.
float Reduced(float value, float period) {
    const float rest = value - period * std::trunc(value / period);
    return rest < 0 ? rest + period : rest;
}

constexpr float kLowestElevation = -9;

struct Moment {
    float hours;  ///< Of universal time, since the local date began in Greenwich.
    float days;   ///< Since noon on 1 January 2000.
};

// The month must be 1 to 12, as `LocateSun` checks, because it indexes the table. 1 March 2024
// gives 59 + 1 + 1 = 61.
std::int64_t DayOfYear(const LocationRecord& date) {
    constexpr std::int64_t kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leapYear = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    return kDaysBefore[date.month - 1] + date.day + (leapYear && date.month > 2 ? 1 : 0);
}

Moment MomentOf(const LocationRecord& clock) {
    // The added second can carry all the way up: 23:59:59 becomes hour 0 of the next day.
    const std::int64_t second = std::int64_t{clock.second} + 1;
    const std::int64_t minute = clock.minute + second / 60;
    const std::int64_t hour = clock.hour + minute / 60;
    const std::int64_t day = DayOfYear(clock) + hour / 24;
    // Taking off the zone may leave the hours below 0 or above 24. The day count stays right,
    // because it adds them as a fraction of a day: 01:00 in zone 2 gives -1, an hour before the
    // date begins.
    const float hours = static_cast<float>(hour % 24) + static_cast<float>(minute % 60) * 0.016666668F +
                        static_cast<float>(second % 60) * 0.00027777778F - clock.zone;

    const float years = static_cast<float>(clock.year) - 1949;
    const float leapDays = std::trunc(years * 0.25F);
    // For hour 12 on 1 January 2000, years is 51 and leapDays is 12, so the sum is 32916.5 + 18615
    // + 12 + 1 + 0.5 - 51545 = 0.
    return {hours, 32916.5F + 365 * years + leapDays + static_cast<float>(day) + hours / 24 - 51545};
}

struct Equatorial {
    float declination;
    float rightAscension;
};

Equatorial SunAmongStars(float days) {
    const float meanLongitude = Reduced(280.46F + 0.9856474F * days, 360);
    const float meanAnomaly = Reduced(357.528F + 0.9856003F * days, 360);
    // The mean longitude is corrected by two sine terms of the anomaly, and the obliquity then
    // turns the result from the ecliptic to the equator.
    const float longitude = Reduced(meanLongitude + 1.915F * Sin(meanAnomaly) + 0.02F * Sin(2 * meanAnomaly), 360);
    const auto obliquity = static_cast<float>(23.439 - 4e-7 * days);

    const float ascension = std::atan2(Cos(obliquity) * Sin(longitude), Cos(longitude)) * kDegreesPerRadian;
    return {std::asin(Sin(obliquity) * Sin(longitude)) * kDegreesPerRadian,
            ascension < 0 ? ascension + 360 : ascension};
}

/// From -180 to 180, and positive in the afternoon.
float HourAngle(Moment moment, float longitude, float rightAscension) {
    const float greenwichSiderealTime = Reduced(6.697375F + 0.0657098242F * moment.days + moment.hours, 24);
    // An hour of sidereal time is 15 degrees. Both terms lie within one turn, so a single
    // correction below is enough: 10 - 350 = -340 becomes 20.
    const float angle = Reduced(15 * greenwichSiderealTime + longitude, 360) - rightAscension;
    if (angle < -180) return angle + 360;
    return angle > 180 ? angle - 360 : angle;
}

float Azimuth(float elevation, float latitude, float declination, float hourAngle) {
    const float divisor = Cos(elevation) * Cos(latitude);
    // At a pole, or with the sun overhead, the azimuth is undefined and the division would blow
    // up, so south is returned.
    if (std::abs(divisor) < 0.001F) return 180;
    const float azimuth = 180 - Acos((Sin(elevation) * Sin(latitude) - Sin(declination)) / divisor);
    // The arc cosine cannot tell morning from afternoon, but the hour angle can. With elevation
    // and declination 0 the azimuth is 90, east, and after noon it is mirrored to 270, west.
    return hourAngle > 0 ? 360 - azimuth : azimuth;
}

float RefractionInArcSeconds(float e) {
    if (e > 85) return 0;
    const float tangent = std::tan(e * kRadiansPerDegree);
    if (e >= 5) {
        return static_cast<float>(58.1 / tangent - 0.07 / std::pow(tangent, 3) + 0.000086 / std::pow(tangent, 5));
    }
    // The tangent is zero at the horizon, so a polynomial replaces the divisions there. At 0 it
    // gives 1735 arc seconds, which `Refracted` turns into about 0.47 degrees.
    if (e >= -0.575F) return 1735 + e * (-518.2F + e * (103.4F + e * (-12.79F + e * 0.711F)));
    return -20.774F / tangent;
}

float Refracted(float elevation) {
    // To degrees, in air of 1013 mb and 15 °C.
    constexpr float kFactor = 0.00027295525F;
    return std::max(elevation + RefractionInArcSeconds(elevation) * kFactor, kLowestElevation);
}

}  // namespace

std::optional<SolarPosition> LocateSun(const LocationRecord& location) {
    const float latitude = location.latitude;
    if (location.month < 1 || location.month > 12) return {};
    // One sum tests three values, since an infinite or NaN term cannot cancel out.
    if (!std::isfinite(latitude + location.longitude + location.zone)) return {};

    const Moment moment = MomentOf(location);
    const auto [declination, rightAscension] = SunAmongStars(moment.days);
    const float hourAngle = HourAngle(moment, location.longitude, rightAscension);
    const float zenith = Acos(Sin(declination) * Sin(latitude) + Cos(declination) * Cos(latitude) * Cos(hourAngle));
    const float elevation = std::max(90 - zenith, kLowestElevation);
    return SolarPosition{Azimuth(elevation, latitude, declination, hourAngle), Refracted(elevation)};
}

}  // namespace satchel::physicalsky
