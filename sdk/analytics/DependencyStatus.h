/*
 * Lists the possible outcomes of the dependency check and declares the lookup of their names.
 */
#pragma once

namespace LocalAnalytics {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    // Stays last: the settings reader loops from 0 up to this value, so a status placed after it
    // would never match.
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

}  // namespace LocalAnalytics
