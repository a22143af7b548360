/*
 * Names the stages a progression event can report, with fixed numbers.
 */
#pragma once

namespace LocalAnalytics {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

}  // namespace LocalAnalytics
