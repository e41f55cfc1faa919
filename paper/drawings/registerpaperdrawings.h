#pragma once

// Registers the question drawings (for page and container records) and the
// closed-question paper-form set (so that closed questions create theirs).
void RegisterPaperDrawingsClasses();
