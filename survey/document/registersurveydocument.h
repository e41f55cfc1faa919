#pragma once

// Registers the option-document classes of this library. The program's
// start-up calls it once, before any document is read; test binaries that
// load documents call it too. A second call changes nothing.
void RegisterSurveyDocumentClasses();
