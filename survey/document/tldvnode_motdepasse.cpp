// The study password, its protections and the lock of a study with data.
#include "base/fileoperations.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "survey/document/tldvnode.h"

// The password file sits beside the study: the same path with its extension changed to .P.
QString TLDVNode::GetFichierP() const
{
    return ChangeFileExt(Fichier(), QStringLiteral(".P"));
}

void TLDVNode::GetProtections(bool& Param, bool& Saisie, bool& Traite, bool& Util) const
{
    Param = FPWDParam;
    Saisie = FPWDSaisie;
    Traite = FPWDTraite;
    Util = FPWDUtil;
}

void TLDVNode::SetProtections(bool Param, bool Saisie, bool Traite, bool Util)
{
    FPWDParam = Param;
    FPWDSaisie = Saisie;
    FPWDTraite = Traite;
    FPWDUtil = Util;
}

void TLDVNode::DoOnErrorSave(const QString& ValMess, quint32 ErrWindows)
{
    if (OnErrorSave)
        OnErrorSave(ValMess, this, ErrWindows);
}

bool TLDVNode::DoOnPassWord(QString& Password, bool& Cancel)
{
    if (!OnPassWord)
        return false;
    OnPassWord(Password, Cancel, this);
    return true;
}

bool TLDVNode::VerifMPasseVultar(TvultarParam* Prm)
{
    // Without a parameter object, the password held by the study itself is the one expected.
    const QString attendu = Prm ? Prm->MotPasse : FMotDePasseVultar;
    QString saisi;
    bool annule = false;
    do {
        // Both values are reset each round, so neither the rejected text nor an old cancel reaches
        // the next prompt.
        saisi.clear();
        annule = false;
        // With no handler nobody can answer, so the check fails here instead of looping for ever.
        if (!DoOnPassWord(saisi, annule))
            return false;
    } while (!annule && saisi != attendu);
    return !annule;
}

bool TLDVNode::MajVerrou(const QString& FileName)
{
    const QString fichier = FileName.trimmed().isEmpty() ? FFichier : FileName;
    // The lock needs both the study file and at least one data file. FLocked takes the result even
    // when FileName names another file.
    FLocked = FileExists(fichier) && !ListeFichiersDonnees(fichier).isEmpty();
    return FLocked;
}
