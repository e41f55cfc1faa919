/*
 * Puts a shelf of products, shown by a Flash movie, into a survey. The element stores the movie
 * and its pictures, offers itself as a classic choice question, and writes hidden answer fields,
 * the movie's markup and an XML parameter file. GetHTML2 sets the current page before writing,
 * because GetRepresentSaisieHTML looks it up to add its start lines, and clears it afterwards.
 * Answer fields are named by question and rank from 1, and the markup and the compulsory check
 * must build the same names.
 */
#include "survey/questions/tdvshelfsimulator.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarquali.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/textesquestions.h"
#include "survey/questions/uploadcommun.h"
#include "survey/scripts/parametreselement.h"

TDVShelfSimulator::TDVShelfSimulator(TObject* AOwner)
    : TObjetDVBase(AOwner), FPropFlash(std::make_unique<TLObjPropFlash>(this))
{
}

// Defined here, where the list's full type is known; the smart pointer needs it to delete the
// list.
TDVShelfSimulator::~TDVShelfSimulator() = default;

void TDVShelfSimulator::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FModeleFlash.clear();
    FPropFlash->Clear();
    // Set after the list is emptied, so that clearing it cannot undo the setting.
    FPropFlash->UseDetails = true;
    FObligatoire = false;
}

void TDVShelfSimulator::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    // The fields are gathered in memory and written as one block. LoadStream gets that block as a
    // stream of its own, so reading its fields cannot run on into the data that follows.
    TMemoryStream bloc;
    StreamWriteUnicodeStr(bloc, FModeleFlash.trimmed());
    FPropFlash->SaveToStream(bloc);
    StreamWriteInt32(bloc, FNbReponses);
    StreamWriteByte(bloc, static_cast<quint8>(FRepQuali));
    StreamWriteBool(bloc, FObligatoire);
    EcritBlocNiveau(Flx, bloc);
}

void TDVShelfSimulator::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TMemoryStream bloc;
    // Without a block the fields keep the values they had.
    if (!LitBlocNiveau(Flx, bloc))
        return;
    TLecteurChampsQuestion l(bloc);
    l.Unicode(FModeleFlash);
    // The list reads from the same stream as the field reader, which goes on where the list stops.
    // These calls must therefore keep the order of the writes in SaveStream.
    FPropFlash->LoadFromStream(bloc);
    l.Int32(FNbReponses);
    l.Octet(FRepQuali, TTypeRepQuali::tqlimite);
    l.Bool(FObligatoire);
}

QString TDVShelfSimulator::GetTypeObjet() const
{
    return STypeShelfSimulator;
}

qint32 TDVShelfSimulator::NbReponses()
{
    // Asking for the count also corrects it: a stored 5 becomes 1 for good once a single answer is
    // chosen, which is why the method is not const.
    if (FRepQuali == TTypeRepQuali::tqUneSeule)
        FNbReponses = 1;
    return FNbReponses;
}

qint32 TDVShelfSimulator::NbReponsesQuali()
{
    // Without a limit the count is that of the products, held to 250 as in GenereVultar. Otherwise
    // it is held to 255, the largest value that fits the byte it is stored in there. So 300
    // products without a limit give 250, and a limit of 300 gives 255.
    return FRepQuali == TTypeRepQuali::tqIllimite ? qMin(FPropFlash->Count(), 250) : qMin(NbReponses(), 255);
}

void TDVShelfSimulator::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    // The const is cast away because NbReponses may write to the source, setting its count to 1
    // when a single answer is allowed.
    auto* s = const_cast<TDVShelfSimulator*>(dynamic_cast<const TDVShelfSimulator*>(&Source));
    if (!s)
        return;
    FModeleFlash = s->FModeleFlash;
    FPropFlash->Assign(*s->FPropFlash);
    FPropFlash->UseDetails = s->FPropFlash->UseDetails;
    FNbReponses = s->NbReponses();
    FRepQuali = s->FRepQuali;
    FObligatoire = s->IsObligatoire();
}

int TDVShelfSimulator::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    // An index outside the list adds no question, but the return value is the same as after a
    // success.
    if (!LQuests || Index < 0 || Index >= LQuests->Count())
        return FAbsoluteIndex;
    auto question = std::make_unique<TvultarQuali>();
    // Products beyond the 250th get no answer in the classic question. The limit must agree with
    // the one in NbReponsesQuali, or more answers could be allowed than exist.
    const int produits = qMin(FPropFlash->Count(), 250);
    for (int i = 0; i < produits; ++i)
        question->FReponses.Add(FPropFlash->Items(i)->Libelle());
    question->NbrRep = static_cast<quint8>(NbReponsesQuali());
    QString titre = Libelle();
    // The title keeps at most 624 characters: one of 624 passes whole, one of 625 loses its last.
    if (titre.size() >= 625)
        titre.truncate(624);
    question->FTitre.SetText(titre);
    TDVQuestVultarItem* entree = LQuests->GetItem(Index)->Add();
    // The entry receives the question released by the smart pointer. The element's index is stored
    // beside it to link the two.
    entree->SetTVQ(question.release());
    entree->SetAbsoluteIndexDVS(FAbsoluteIndex);
    return FAbsoluteIndex;
}

void TDVShelfSimulator::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVShelfSimulator::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*,
                                QList<TObject*>*, bool InTableau, int& Index)
{
    // The page must be known before GetHTML runs, as the start lines are added to the page found
    // through it.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count()) {
        PHtm->GetItem(IdxPHtm)->UseFlash = true;
        GenObligatoire(PHtm, IdxPHtm);
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, InTableau);
    }
    // Clears the page again, so that a later call outside a generation does not add start lines to
    // this one.
    SetTLDVPageHTML(PHtm, -1);
    return Index;
}

void TDVShelfSimulator::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // The two numbers serve different names: n builds the form fields, such as Q5R1, and a the
    // movie's own name, such as flash_12.
    const qint32 n = NoVulQuestion();
    const qint32 a = AbsoluteIndex();
    const TLObjPropFlash& f = *FPropFlash;
    // The margins add to the height only: a movie 400 high with margins of 10 and 10 takes 420,
    // while the width stays as set.
    const qint32 h = f.HeightFlash + f.MarginTop + f.MarginBottom;
    const qint32 w = f.WidthFlash;
    // Only the bare file name goes into the page, escaped because it stands inside attributes.
    const QString film = ExtractFileName(FModeleFlash).toHtmlEscaped();
    const bool multiple = IsMultiple();
    const int champs = multiple ? f.Count() : 1;
    // Question 5 with three products gets Q5R1, Q5R2 and Q5R3 when several answers are allowed,
    // otherwise Q5R1 alone. Several answers without products give no field at all.
    if (multiple)
        for (int k = 1; k <= f.Count(); ++k)
            TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%dR%d\" value=\"\">"), {n, k}));
    else
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%dR1\" value=\"\">"), {n}));

    // The object tag serves browsers that use ActiveX, the embed tag inside it the others. Both
    // carry the same flash name, which the start lines pass on to the script.
    TSL.Add(QStringLiteral("<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\""));
    TSL.Add(Format(QStringLiteral("  data=\"%s\""), {film}));
    TSL.Add(QStringLiteral("        codebase=\"http://fpdownload.macromedia.com/pub/shockwave/cabs/flash/"
                           "swflash.cab#version=8,0,0,0\""));
    TSL.Add(Format(QStringLiteral("        id=\"flash_%d\" height=\"%d\" width=\"%d\">"), {a, h, w}));
    TSL.Add(QStringLiteral("<param name=\"allowScriptAccess\" value=\"always\">"));
    TSL.Add(
        Format(QStringLiteral("<param name=\"movie\" value=\"%s\"><param name=\"quality\" value=\"high\">"),
               {film}));
    TSL.Add(QStringLiteral("<param name=\"wmode\" value=\"transparent\">"));
    TSL.Add(Format(QStringLiteral("<embed src=\"%s\" quality=\"high\""), {film}));
    TSL.Add(Format(QStringLiteral("       name=\"flash_%d\" allowscriptaccess=\"sameDomain\" "
                                  "type=\"application/x-shockwave-flash\""),
                   {a}));
    TSL.Add(Format(QStringLiteral("       wmode=\"transparent\" pluginspage=\"http://www.macromedia.com/go/"
                                  "getflashplayer\" height=\"%d\" width=\"%d\">"),
                   {h, w}));
    TSL.Add(QStringLiteral("</object>"));

    const IDocumentDV* document = DocumentDV();
    // The parameter file is named through the document, so without one the work ends with the
    // markup.
    if (!document)
        return;
    // Outside a generation no page is kept: the page-start lines have
    // nowhere to go and are dropped.
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    if (pages && idx >= 0 && idx < pages->Count()) {
        QStringList images;
        // The names follow the product order, the same order in which the answer fields are
        // numbered.
        for (int i = 0; i < f.Count(); ++i)
            images << u'"' + ExtractFileName(f.Items(i)->ImagePrincipale()) + u'"';
        TDVPageHTML* page = pages->GetItem(idx);
        page->ListeInit_Flash.Add(
            Format(QStringLiteral("Add_ElementsFlash(\"Q%d\", \"flash_%d\", new Array(%s), "
                                  "%d, %s)"),
                   {n, a, images.join(QLatin1String(", ")), NbReponsesQuali(), JvsBooleen(multiple)}));
        const QString fichier = GetNomFichierFlashXml(*document, *this);
        // The script gets the bare name of the parameter file and the number of answer fields: one
        // per product with several answers, else 1.
        page->ListeInit_Flash.Add(Format(QStringLiteral("init_flashShelf(\"flash_%d\",\"%s\",\"Q%d\",%d);"),
                                         {a, ExtractFileName(fichier), n, champs}));
    }
    // Written even when there is no page, so the movie's parameters are renewed at each call.
    EcritFichierParametres(GetNomFichierFlashXml(*document, *this));
}

void TDVShelfSimulator::EcritFichierParametres(const QString& Fichier)
{
    // Names go into attributes: a quote or an ampersand in a picture's
    // name must not break the movie's file.
    const auto xml = [](const QString& s) { return s.toHtmlEscaped(); };
    QStringList l;
    l << QStringLiteral("<PARAMETRES>") << QStringLiteral("<QUESTION>")
      << Format(QStringLiteral("<PARAM nbMaxRep=\"%d\" questionDepart=\"%d\""),
                {NbReponsesQuali(), NoVulQuestion()})
      << QStringLiteral("       fctRetour='ReponseSelect'></PARAM>") << QStringLiteral("</QUESTION>")
      << QStringLiteral("<LISTE_IMAGE>");
    for (int i = 0; i < FPropFlash->Count(); ++i) {
        const TObjPropFlash* p = FPropFlash->Items(i);
        l << Format(QStringLiteral("<IMAGE typeImg=\"principale\" src=\"%s\">"),
                    {xml(ExtractFileName(p->ImagePrincipale()))});
        // The detail pictures are nested inside their product's main picture, which keeps them
        // attached to it.
        for (int d = 0; d < p->Details().Count(); ++d)
            l << Format(QStringLiteral("<SECIMAGE typeImg=\"detail\" src=\"%s\"></SECIMAGE>"),
                        {xml(ExtractFileName(p->Details().Items(d)->Image))});
        l << QStringLiteral("</IMAGE>");
    }
    l << QStringLiteral("</LISTE_IMAGE>") << QStringLiteral("</PARAMETRES>");
    // The file starts with the UTF-8 byte order mark. Joining puts line ends only between the
    // lines, so the last one is added by hand.
    const QByteArray octets =
        QByteArray("\xEF\xBB\xBF") + (l.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
    EcritFichierGenere(ResolvePathForWrite(Fichier), octets);
}

void TDVShelfSimulator::GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm)
{
    TObjetDVBase::GenObligatoire(PHtm, IdxPHtm);
    if (!IsObligatoire() || !PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return;
    const qint32 n = NoVulQuestion();
    QString champs;
    if (!IsMultiple()) {
        // One field is passed as it is, several as a script array: Fo.Q5R1 against
        // [Fo.Q5R1,Fo.Q5R2,Fo.Q5R3]. The names must match the hidden fields written by
        // GetRepresentSaisieHTML.
        champs = Format(QStringLiteral("Fo.Q%dR1"), {n});
    } else {
        // A multiple shelf without products has no field to check.
        if (FPropFlash->Count() == 0)
            return;
        QStringList liste;
        for (int k = 1; k <= FPropFlash->Count(); ++k)
            liste << Format(QStringLiteral("Fo.Q%dR%d"), {n, k});
        champs = u'[' + liste.join(u',') + u']';
    }
    // Set only once a check is certain to be added, so an empty multiple shelf does not mark the
    // pages as having a compulsory question.
    PHtm->IsQuestObligatoire = true;
    // The call stands before "&& result" on purpose: the script stops at the first false operand,
    // so the reverse order would skip this check once an earlier one had failed. The element is
    // attached to the line as its origin.
    PHtm->GetItem(IdxPHtm)->TSLOblig.AddObject(
        Format(QStringLiteral("result = verifQuestions (%s,'%s',false,null,%s,%s,null) && result;"),
               {champs, GetNomZoneObligatoire(), NomZoneJvsQuestion(*this), GetJvsIsCadreObligatoire(this)}),
        this);
}

void TDVShelfSimulator::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    const IDocumentDV* document = DocumentDV();
    const QString parametres = document ? GetNomFichierFlashXml(*document, *this) : QString();
    // Listed ahead of the movie when it is already on disk; the last step of the method names it
    // in either case.
    if (document && FileExists(parametres))
        AjouteFichierQuestion(TSL, parametres);
    if (FileExists(FModeleFlash))
        AjouteFichierQuestion(TSL, FModeleFlash);
    for (int i = 0; i < FPropFlash->Count(); ++i) {
        const TObjPropFlash* p = FPropFlash->Items(i);
        AjouteFichierQuestion(TSL, p->ImagePrincipale());
        // Detail pictures count only while the list is set to use them; the main picture is listed
        // regardless.
        if (FPropFlash->UseDetails)
            for (int d = 0; d < p->Details().Count(); ++d)
                AjouteFichierQuestion(TSL, p->Details().Items(d)->Image);
    }
    if (document)
        AjouteFichierQuestion(TSL, parametres);
}

void TDVShelfSimulator::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    const QString dossier = AjouteAntiSlash(Path);
    // Skips empty names and files that are not on disk, so one absent picture does not keep the
    // others from being copied.
    const auto copie = [&dossier, &Copies](const QString& f) {
        if (!f.isEmpty() && FileExists(f))
            Copies.CopieDans(f, dossier, true);
    };
    copie(FModeleFlash);
    for (int i = 0; i < FPropFlash->Count(); ++i) {
        const TObjPropFlash* p = FPropFlash->Items(i);
        copie(p->ImagePrincipale());
        for (int d = 0; d < p->Details().Count(); ++d)
            copie(p->Details().Items(d)->Image);
    }
}
