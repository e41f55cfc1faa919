#pragma once
// What the document sets on an open-text element while it pairs a stored
// document with the classic questionnaire: a run of linked text questions
// widens one element. The open-text class is built higher up and implements
// this beside `IDimensionsTexte`, through which the sizes are read.
#include <QtGlobal>

class IDimensionsTexteReglables
{
public:
    virtual ~IDimensionsTexteReglables() = default;
    virtual void SetNbCaracteres(qint32 Value) = 0;
    virtual void SetNbLignes(qint32 Value) = 0;
};
