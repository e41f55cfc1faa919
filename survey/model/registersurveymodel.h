#pragma once

// Registers the element classes of this library with the element family.
// The program's start-up calls it once, before any document is read; test
// binaries that load elements call it too. A second call changes nothing.
void RegisterSurveyModelClasses();
