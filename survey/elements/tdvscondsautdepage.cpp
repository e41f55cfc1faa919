#include "survey/elements/tdvscondsautdepage.h"

#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tagsearches.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/elements/ressourceselements.h"
#include "survey/elements/tcondsautdepage.h"
#include "survey/elements/tdvsautdepage.h"

namespace {
constexpr qint32 VersionListeConditions = 1;
} // namespace

TDVSCondSautDePage::TDVSCondSautDePage(TDVSautDePage* AParent) : FParent(AParent)
{
    FVersion = VersionListeConditions;
}

TDVSCondSautDePageItems* TDVSCondSautDePage::Add()
{
    auto groupe = std::make_unique<TDVSCondSautDePageItems>(this);
    groupe->Init();
    TDVSCondSautDePageItems* p = groupe.get();
    Add(std::move(groupe));
    return p;
}

void TDVSCondSautDePage::Assign(const TDVSCondSautDePage& Source)
{
    if (&Source == this)
        return;
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}

void TDVSCondSautDePage::LoadItem(TStream& flx)
{
    if (flx.AtEnd())
        return;
    auto groupe = std::make_unique<TDVSCondSautDePageItems>(this);
    groupe->Init();
    try {
        groupe->LoadFromStream(flx);
    } catch (const EReadError&) {
        return;
    }
    Add(std::move(groupe));
}

void TDVSCondSautDePage::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TDVSCondSautDePage::SaveToStream(TStream& flx)
{
    TMemoryStream contenu;
    StreamWriteInt32(contenu, VersionListeConditions);
    StreamWriteInt32(contenu, 0);
    FVersion = VersionListeConditions;
    TTypedListWithStream::SaveToStream(contenu);
    StreamWriteInt32(flx, static_cast<qint32>(contenu.Size()));
    contenu.SaveToStream(flx);
}

void TDVSCondSautDePage::LoadFromStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    Clear();
    const qint64 debut = flx.Position();
    StreamReadInt32(flx);
    const qint32 a = flx.AtEnd() ? -1 : StreamReadInt32(flx);
    const qint32 b = flx.AtEnd() ? -1 : StreamReadInt32(flx);
    if (a >= 1 && b <= 0) {
        TTypedListWithStream::LoadFromStream(flx);
    } else {
        flx.SetPosition(debut);
        TCondSautDePage lignes;
        lignes.LoadFromStream(flx);
        TraiteAncienFormat(lignes);
    }
    VerifConditions();
}

void TDVSCondSautDePage::VerifConditions()
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TDVSCondSautDePageItems* groupe = Items(i);
        // A formula has no readable text, yet it is a condition.
        bool formule = false;
        for (int k = 0; k < groupe->Count(); ++k)
            formule = formule || groupe->Items(k)->IsFormule();
        if (!formule && groupe->GetStringCondition().isEmpty())
            Delete(i);
    }
}

void TDVSCondSautDePage::ChangeLangueReference(qint32 LangueID)
{
    for (int i = 0; i < Count(); ++i) {
        TDVSCondSautDePageItems* groupe = Items(i);
        const int k = groupe->ObjLangue.IndexOfLangueID(LangueID);
        if (groupe->IsMessageTxt() && k >= 0)
            groupe->SetMessageTxt(groupe->ObjLangue.GetChaine(k));
    }
}

void TDVSCondSautDePage::TraiteAncienFormat(const TCondSautDePage& Cond)
{
    for (int i = 0; i < Cond.Count(); ++i) {
        TCondSautDePage::Champs champs;
        if (!Cond.Analyse(i, champs))
            continue;
        const TCondSautDePage::Ligne& ligne = Cond.GetLigne(i);
        TDVSCondSautDePageItems* groupe = Add();
        groupe->AlaPage = champs.Page;
        groupe->SetIsAlaPage(champs.Page > 0);
        groupe->SetIsMessageTxt(champs.IsMessage);
        // The stored message: a translation read in the active language
        // would become the reference text.
        groupe->SetMessageTxt(champs.Message);
        groupe->SetIsRedirection(champs.IsRedirection);
        if (ligne.Redirection)
            groupe->Redirection.Assign(*ligne.Redirection);
        if (ligne.Traductions)
            groupe->ObjLangue.Assign(*ligne.Traductions);
        TDVSCondSautDePageItem* condition = groupe->Add();
        condition->SetIsQuota(champs.IsQuota);
        condition->IsQuotaAtteint = champs.IsQuota && champs.IsQuotaAtteint;
        condition->NumSource = champs.NumSource;
        condition->Operateur = static_cast<TTypeOperateur>(champs.Operateur);
        condition->NonRepondu = champs.NonRepondu;
        for (const QString& reponse : std::as_const(champs.Reponses))
            condition->Reponses.Add(reponse);
        if (!champs.IsQuota)
            condition->TypeQuestion = champs.TypeQuestion;
    }
}

QString TDVSCondSautDePage::Texte(bool Html) const
{
    const QString sautLigne = Html ? QStringLiteral("<br>") : QStringLiteral("\r\n");
    QString texte;
    for (int i = 0; i < Count(); ++i) {
        const QString groupe = Html ? Items(i)->GetStringConditionHTML() : Items(i)->GetStringCondition();
        texte = i == 0 ? groupe : texte + u' ' + sautLigne + SOu + sautLigne + groupe;
    }
    if (!FParent)
        return texte;
    const qint32 page = FParent->GetDfltPage();
    const QString numero = Html ? QStringLiteral("<b>%1</b>").arg(page) : QString::number(page);
    if (texte.isEmpty())
        return SAllerALaPage + u' ' + numero;
    return texte + u' ' + sautLigne + SSinon + sautLigne + SAllerALaPage + u' ' + numero;
}

void TDVSCondSautDePage::SetPropertiesFromXmlTag(const T_TagParser& Tp, int Index)
{
    int debut = -1;
    int fin = -1;
    if (!ChercheBlocTag(QStringLiteral("CondSautDePage"), Tp, debut, fin, Index, -1))
        return;
    int position = debut;
    while (position < fin) {
        int ouvre = -1;
        int ferme = -1;
        if (!ChercheBlocTag(QStringLiteral("CondSautDePageItems"), Tp, ouvre, ferme, position + 1, fin))
            break;
        Add()->SetPropertiesFromXmlTag(Tp, ouvre, ferme);
        position = ferme;
    }
}
