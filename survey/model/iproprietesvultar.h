#pragma once
// Settings the conversion from the classic questionnaire gives elements
// whose classes are built higher up, beyond what their `SetVultarQuestion`
// copies. Each element class implements the interface of its kind.
#include "survey/model/iquestionquali.h"

#include <QString>
#include <QtGlobal>

// An open-text question: a run of "{LINK}" continuation questions widens
// the text question they follow.
class ILargeurTexteVultar
{
public:
    virtual ~ILargeurTexteVultar() = default;
    virtual qint32 NbCaracteres() const = 0;
    virtual void SetNbCaracteres(qint32 Value) = 0;
};

// A choice question: how many answers it takes.
class IRepQualiVultar
{
public:
    virtual ~IRepQualiVultar() = default;
    virtual void SetRepQuali(TTypeRepQuali Value) = 0;
};

// A sub-questionnaire block start: how many times the block is entered.
class IRepetitionVultar
{
public:
    virtual ~IRepetitionVultar() = default;
    virtual void SetRepetition(qint32 Value) = 0;
};

// An inserted text: its alignment, 0 left, 1 centred, 2 right.
class IPositionTexteVultar
{
public:
    virtual ~IPositionTexteVultar() = default;
    virtual void SetPosTxt(qint32 Value) = 0;
};

// A computed question: its formula, whose question references the
// conversions between the document and its classic questionnaire translate.
class IFormuleVultar
{
public:
    virtual ~IFormuleVultar() = default;
    virtual QString FormuleVultar() const = 0;
    virtual void SetFormuleVultar(const QString& Value) = 0;
};

// An open-text question whose list of answers depends on another
// question's answer: "12 - text", the question named by its place in the
// classic questionnaire.
class IListeSelonQuestionVultar
{
public:
    virtual ~IListeSelonQuestionVultar() = default;
    virtual QString VarPVultar() const = 0;
    virtual void SetVarPVultar(const QString& Value) = 0;
};

// A transition screen: the screen it leads to, 0 for the following one.
class ISuiteEcranVultar
{
public:
    virtual ~ISuiteEcranVultar() = default;
    virtual qint32 SuiteEcranVultar() const = 0;
    virtual void SetSuiteEcranVultar(qint32 Value) = 0;
};
