#pragma once

// Registers the option-document classes of the paper forms. The program's
// start-up calls it once, before any document is read; test binaries that
// load documents call it too. A second call changes nothing.
void RegisterPaperLayoutClasses();
