#pragma once

// Sentinel of a computed result that could not be obtained (undefined
// variable, division by zero, domain error). Stored questionnaires and data
// files hold this exact value, so it must never change.
inline constexpr double ValeurManquante()
{
    return -1e19;
}
