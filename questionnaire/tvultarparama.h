#pragma once
#include "platform/tobject.h"

#include <QString>

// The face of the questionnaire (`TvultarParam`) that the classes it owns
// consult: formula variables, and the questionnaire file's format version,
// which decides what a respondent record carries.
class TvultarParamA : public TObject
{
public:
    TvultarParamA() = default;
    QString ClassName() const override { return QStringLiteral("TvultarParamA"); }

    // A formula variable as text, whether it was answered, and as a number.
    virtual QString TraducS(const QString& s) = 0;
    virtual bool Repondu(const QString& s) = 0;
    virtual double TraducR(const QString& s) = 0;

    // Format version of the questionnaire file; above 22 every respondent
    // record carries an identifier and a creation date.
    virtual quint8 Version() const = 0;
};
