#pragma once
// The data file a sub-questionnaire start records, named by the document
// when it pairs a stored document with the classic questionnaire. The
// sub-questionnaire class is built higher up and implements this.
#include <QString>

class IFichierDonneesSousQuestionnaire
{
public:
    virtual ~IFichierDonneesSousQuestionnaire() = default;
    virtual void SetFichierDonneesSsousQuestionnaire(const QString& Value) = 0;
};
