#pragma once
// Start-up registration of the question element classes, so that the
// document stream and the XML import create them by name. The program calls
// it once, after the element classes of the lower libraries; test binaries
// that load documents call it too. A second call changes nothing.
//
// Classes that do not exist yet (uploads, planners, shelf simulation, the
// mobile objects and options) load meanwhile as placeholders that write
// their records back unchanged.
void RegistreClassesQuestions();
