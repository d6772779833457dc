#pragma once

namespace lanque {

// Which operating system's scripts and exit statuses a plan is made for.
enum class ScriptForm { Windows, Posix };

#ifdef _WIN32
inline constexpr ScriptForm kNativeForm = ScriptForm::Windows;
#else
inline constexpr ScriptForm kNativeForm = ScriptForm::Posix;
#endif

} // namespace lanque
