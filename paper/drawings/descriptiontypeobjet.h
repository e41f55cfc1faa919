#pragma once
#include <QString>

class TObject;

// One line describing a question's type, for the annotation printed under
// it; installed as the paper-form layout's describer at registration.
QString DecritTypeQuestion(const TObject* Element);
