#include "survey/elements/tdvaffichescore.h"

#include "base/format.h"
#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "platform/tmemorystream.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/elements/scriptsscores.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/scripts/scriptsinteractifs.h"

void TDVAfficheScore::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    NoQuestScore = -1;
}

QString TDVAfficheScore::GetTypeObjet() const
{
    return SAfficherScore;
}

void TDVAfficheScore::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    TMemoryStream bloc;
    StreamWriteInt32(bloc, NoQuestScore);
    EcritBlocNiveau(Flx, bloc);
}

void TDVAfficheScore::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    TMemoryStream bloc;
    if (LitBlocNiveau(Flx, bloc))
        LecteurChamps(bloc).Int(NoQuestScore);
}

void TDVAfficheScore::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    NoQuestScore = DecaleNoQuestion(NoQuestScore, IODV);
    MajFFieldName();
}

void TDVAfficheScore::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVAfficheScore::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                              bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    page->UseAfficheScore = true;
    GetHTML(Sender, page->CorpsHTML, InTableau);
    AjouteSautsDeLigne(page->CorpsHTML);
    return Index;
}

void TDVAfficheScore::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const IDocumentDV* document = DocumentDV();
    if (!document)
        return;
    TObjetDV* question = document->GetObjetDV(document->IndexOfNoVulQuestionRef(NoQuestScore, this));
    if (!InheritsFrom(question, QStringLiteral("TDVQuali")))
        return;
    const qint32 q = question->NoVulQuestion();
    // Outside a page generation there is no page list to register with.
    if (TDVPageHTML* page = PageContenu(FTmpPHtm, FTmpIdxPHtm);
        page && page->ListeAfficheScore.IndexOf(q) < 0)
        page->ListeAfficheScore.Add(q);
    QStringList items;
    const bool deploiement = IsModDeploiement();
    for (int i = 0; i < question->Count() - 1; ++i) {
        const TObjetDV* reponse = question->Fils(i);
        // An answer without a score counts in no mode: not in a mean's
        // divisor, never the highest or lowest, as the page's total reads it.
        if (reponse->IsScoreVierge())
            items.append(QStringLiteral("null"));
        else if (deploiement)
            items.append(Format(QStringLiteral("[SC%dR%d]"), {q, i + 1}));
        else // as the number it is
            items.append(NombreJvs(reponse->Score()));
    }
    const QString id = Format(QStringLiteral("Total%d"), {NoQuestScore});
    // The question's fields are read by their name, its own when it has one,
    // and its answers as the score writer reads them: the first one when it
    // takes one, by their ranks when its fields post ranks.
    const QString nom = ChaineJvs(question->NameHTML());
    TScoreQuali lecture;
    const bool lue = LitScoreQuali(*question, lecture);
    // It shows what the page's total adds for the question: its answers
    // combined by its score mode, all or nothing against its largest total.
    const QString sens =
        QStringLiteral("%1,\"%2\",%3,%4,%5,%6")
            .arg(lue && lecture.UneSeule ? QStringLiteral("false") : QStringLiteral("true"), id, nom,
                 lue && lecture.Rangs ? QStringLiteral("true") : QStringLiteral("false"),
                 QString::number(lue ? int(lecture.Mode) : 0), NombreJvs(lue ? lecture.TotalMax : 0.0));
    QString script;
    if (items.size() == 1)
        script = Format(QStringLiteral("%sStockeScore(%d,TablScore,%s)"),
                        {QString(QStringLiteral("var TablScore = new Array();\r\nTablScore.push(") +
                                 items.first() + QStringLiteral(");")),
                         NoQuestScore, sens});
    else
        script = Format(QStringLiteral("StockeScore(%d,new Array(%s),%s)"), {NoQuestScore, items.join(u','), sens});
    TSL.Add(QStringLiteral("<TABLE><TR><TD>"));
    TSL.Add(FormatTextePoliceHTML(*Font, GetTextHTML()));
    TSL.Add(Format(QStringLiteral("</TD><TD>&nbsp;</TD><TD>%s</TD></TR></TABLE>"),
                   {FormatTextePoliceHTML(*Font, Format(QStringLiteral("<span id=\"%s\"></span>"), {id}))}));
    TSL.Add(Format(QStringLiteral("<script>%s</script>"), {script}));
}

void TDVAfficheScore::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVAfficheScore*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    NoQuestScore = s->NoQuestScore;
}
