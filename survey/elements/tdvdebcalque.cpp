/*
 * Opens a zone of elements that appears when conditions on the answers are met, either in a pop-up
 * layer or moved next to the question or answer that triggers it. GetHTML emits the pop-up if
 * needed and then an opening tag for the hidden content, which TDVFinCalque closes.
 * GenereControleActivation publishes the zone's conditions among the links of its page, and
 * GenereCodeJavascript writes the call that shows or moves the zone. Markup and script meet
 * through ids built from AbsoluteIndex, so both must be generated from the same state of the
 * document.
 */
#include "survey/elements/tdvdebcalque.h"
#include "survey/model/copiesressources.h"

#include "base/format.h"
#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/tlobjlangue.h"
#include "base/ttagparserhtml.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/scripts/stylespage.h"

namespace {

const QString SAffichageLie = QStringLiteral("Affichage lié");
const QString SFinAffichageLie = QStringLiteral("Fin Affichage lié");
const QString SFermerCalque = QStringLiteral("Fermer");

QString FermetureCalque(const QString& zone)
{
    // The arguments use single quotes because the call is placed inside an onclick attribute
    // delimited by double quotes.
    return Format(QStringLiteral("Verif_Avt_Fermeture('zonepopup','%s')"), {zone});
}

} // namespace

TDVDebCalque::TDVDebCalque(TObject* AOwner)
    : TObjetDV(AOwner),
      FListeConditions(std::make_unique<TListPageLiaison>(dynamic_cast<IDocumentDV*>(AOwner)))
{
}

TDVDebCalque::~TDVDebCalque() = default;

void TDVDebCalque::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(GetTypeObjet());
    SetLibelleATraduire(true);
    FIsContainer = true;
    CalqueOpacity = 90;
    CalqueZoneQuestionCoord_X = CalqueZoneQuestionCoord_Y = 0;
    CalqueBackGroundColor = 8421504;
    FModeleCalqueZonQuestion.clear();
    TypeAffichage = TTypeAffichageZoneCondition::tacCalque;
    CalqueZoneQuestionCoord = TTypeCoordScreen::tsCentrer;
    FTradTexteFermer.Clear();
    // Assigned directly and not through SetTexteFermer, so the default becomes the reference text
    // whatever language is active.
    FTexteFermer = SFermerCalque;
    UseModeleCalqueZonQuestion = false;
    FListeConditions->Clear();
}

QString TDVDebCalque::GetTypeObjet() const
{
    return SAffichageLie;
}

QString TDVDebCalque::NomZone() const
{
    // An element at index 7 gives zoneCalque_7. The index changes when elements are inserted or
    // removed, so the name must not be stored.
    return Format(QStringLiteral("zoneCalque_%d"), {AbsoluteIndex()});
}

QString TDVDebCalque::TexteFermer() const
{
    return GetTexteTraduit(DocumentDV(), FTradTexteFermer, FTexteFermer);
}

void TDVDebCalque::SetTexteFermer(const QString& Value)
{
    // Without a document there is no active language, so the value is taken as the reference text.
    if (!DocumentDV()) {
        FTexteFermer = Value;
        return;
    }
    SetTexteTraduitW(DocumentDV(), FTradTexteFermer, Value, FTexteFermer);
}

QString TDVDebCalque::ModeleCalqueZonQuestion() const
{
    // The field holds the path as stored; code that opens or tests the file goes through this
    // method to get it resolved for the document.
    return GetCheminFichierDocument(DocumentDV(), FModeleCalqueZonQuestion);
}

void TDVDebCalque::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // These fields follow the base data with no sized block around them, so a change of order or
    // type here must be matched in LoadStream.
    FListeConditions->SaveToStream(Flx);
    StreamWriteInt32(Flx, CalqueOpacity);
    StreamWriteInt32(Flx, CalqueZoneQuestionCoord_X);
    StreamWriteInt32(Flx, CalqueZoneQuestionCoord_Y);
    StreamWriteInt32(Flx, CalqueBackGroundColor);
    StreamWriteByte(Flx, static_cast<quint8>(TypeAffichage));
    StreamWriteByte(Flx, static_cast<quint8>(CalqueZoneQuestionCoord));
    StreamWriteWideStr(Flx, FTexteFermer);
    FTradTexteFermer.SaveToStream(Flx);
    StreamWriteBool(Flx, UseModeleCalqueZonQuestion);
    StreamWriteWideStr(Flx, FModeleCalqueZonQuestion);
}

void TDVDebCalque::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // A stream that ends after the base data leaves the current values in place.
    if (Flx.AtEnd())
        return;
    FListeConditions->LoadFromStream(Flx);
    LecteurChamps l(Flx);
    l.Int(CalqueOpacity);
    l.Int(CalqueZoneQuestionCoord_X);
    l.Int(CalqueZoneQuestionCoord_Y);
    l.Int(CalqueBackGroundColor);
    l.Octet(TypeAffichage);
    l.Octet(CalqueZoneQuestionCoord);
    l.Large(FTexteFermer);
    // The translations are read directly from the stream and not through l, so the presence of
    // more data is checked first.
    if (l.Reste())
        FTradTexteFermer.LoadFromStream(Flx);
    l.Bool(UseModeleCalqueZonQuestion);
    l.Large(FModeleCalqueZonQuestion);
}

void TDVDebCalque::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // From here the elements walked belong to this zone, until TDVFinCalque resets the value.
    IODV.ObjInfoStructureDV().SetCalque(this);
    // The links of the conditions to their objects are rebuilt only when the refresh comes from
    // loading a document.
    if (IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad)
        FListeConditions->MajObjetsFromObjLDV();
}

void TDVDebCalque::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    const auto* s = dynamic_cast<const TDVDebCalque*>(&Source);
    if (!s)
        return;
    FListeConditions->Assign(*s->FListeConditions);
    CalqueOpacity = s->CalqueOpacity;
    CalqueZoneQuestionCoord_X = s->CalqueZoneQuestionCoord_X;
    CalqueZoneQuestionCoord_Y = s->CalqueZoneQuestionCoord_Y;
    CalqueBackGroundColor = s->CalqueBackGroundColor;
    UseModeleCalqueZonQuestion = s->UseModeleCalqueZonQuestion;
    // The resolved path is copied, not the raw field, since the raw one is interpreted relative to
    // the source's document.
    FModeleCalqueZonQuestion = s->ModeleCalqueZonQuestion();
    TypeAffichage = s->TypeAffichage;
    CalqueZoneQuestionCoord = s->CalqueZoneQuestionCoord;
    FTradTexteFermer.Assign(s->FTradTexteFermer);
    // The reference text goes with its translations, whatever language is
    // active while copying.
    FTexteFermer = s->FTexteFermer;
}

void TDVDebCalque::GetHTML(TObject*, TStringList& TSL, bool)
{
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    // The pop-up is only a frame with an empty zoneaffichage block; the content follows in a
    // separate hidden div, which is emitted in both display modes.
    if (TypeAffichage == TTypeAffichageZoneCondition::tacCalque) {
        if (TDVPageHTML* page = PageContenu(pages, idx))
            page->UseAffichageConditionCalque = true;
        const QString zone = NomZone();
        if (UseModeleCalqueZonQuestion)
            PopupModele(pages, idx);
        else {
            TSL.Add(
                Format(QStringLiteral("<div id=\"%s\" style=\"background-color:white;border:solid 1px gray;"
                                      "position:absolute;width:75%%;display:none;padding:5px\">"),
                       {zone}));
            TSL.Add(QStringLiteral(" <div align=\"left\">"));
            TSL.Add(Format(
                QStringLiteral("   <div id=\"zoneaffichage_%d\" style=\"background-color:white\"></div>"),
                {AbsoluteIndex()}));
            TSL.Add(QStringLiteral("       <div>"));
            TSL.Add(Format(
                QStringLiteral("         <div style=\"float:right;cursor:pointer;background-color:white\" "
                               "onclick=\"%s\"><FONT FACE=\"VERDANA\" SIZE=2 COLOR=000000><b>%s</b>"
                               "</font></div>"),
                {FermetureCalque(zone), TexteFermer()}));
            TSL.Add(QStringLiteral("       </div>"));
            TSL.Add(QStringLiteral("     </div>"));
            // Closes the pop-up itself, so the content div below is its sibling and not nested
            // inside it.
            TSL.Add(QStringLiteral("   </div>"));
        }
    }
    // The opening tag is parsed in order to set its style to display:none, then written back. It
    // stays open here: TDVFinCalque::GetHTML writes the closing tag.
    QString div;
    GetStyleAffichageInitial(div);
    TTag tag;
    tag.SetTag(div);
    tag.SetValeur(QStringLiteral("style"), QStringLiteral("display:none"));
    TSL.Add(tag.Text());
}

void TDVDebCalque::PopupModele(TLDVPageHTML* PHtm, int IdxPHtm)
{
    const QString fichier = ModeleCalqueZonQuestion();
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    TTagParserHTML parser;
    // Without a page, a path or a readable file, no pop-up is written and the zone's content is
    // still generated by GetHTML.
    if (!page || fichier.isEmpty() || !parser.LoadFromFile(ResolveExistingPath(fichier), true))
        return;
    // The page takes the template's styles as first read.
    FusionneBalisesStyle(parser, page->StyleCSSInt());
    // The reread comes before the searches below, because they keep indexes into the parsed tags.
    if (!parser.IsUTF8())
        parser.Relit(TEncoding::UTF8());
    int debut = 0;
    int fin = parser.Count() - 1;
    int b = -1;
    int e = -1;
    // Only what lies between the body tags is used; a template without a body is taken whole. With
    // body tags at 3 and 9 the range is 4 to 8, and an empty body gives an empty range that the
    // loops skip.
    if (ChercheBlocTag(QStringLiteral("body"), parser, b, e, 0, -1)) {
        debut = b + 1;
        fin = e - 1;
    }
    const QString zone = NomZone();
    int bloc = -1;
    int finBloc = -1;
    // The first block of the template becomes the pop-up and takes the id that the scripts use.
    if (ChercheBlocSuivant(parser, bloc, finBloc, debut, fin)) {
        TTag* popup = parser.GetTag(bloc);
        popup->SetValeur(QStringLiteral("id"), u'"' + zone + u'"');
        const QString style = popup->GetValeur(QStringLiteral("style"));
        // The hiding rules go after the template's own style, because the later declaration wins
        // in CSS: "color:red" becomes "color:red;display:none;position:absolute".
        popup->SetValeur(QStringLiteral("style"), u'"' + (style.isEmpty() ? QString() : style + u';') +
                                                      QStringLiteral("display:none;position:absolute\""));
        // The [] text marks where the content goes. It is blanked, and the block around it
        // receives the zoneaffichage id that AfficheZoneCalque is given. A marker beyond the body
        // range is ignored.
        const int marque = ChercheTexte(parser, QStringLiteral("[]"), bloc, false);
        if (marque >= 0 && marque <= fin) {
            parser.GetTag(marque)->SetTextItem(QString());
            int contenant = -1;
            int finContenant = -1;
            if (ChercheBlocPrecedent(parser, contenant, finContenant, marque, bloc))
                parser.GetTag(contenant)->SetValeur(
                    QStringLiteral("id"), Format(QStringLiteral("\"zoneaffichage_%d\""), {AbsoluteIndex()}));
        }
    }
    // A tag with dvsClose set to 1 acts as a close button. The search covers the whole range, so
    // the button may sit outside the pop-up block.
    for (int i = debut; i <= fin; ++i) {
        TTag* t = parser.GetTag(i);
        if (t->TypeTag() == TTypeTag::ttTag && t->GetValeur(QStringLiteral("dvsClose")) == QLatin1String("1"))
            t->SetValeur(QStringLiteral("onclick"), u'"' + FermetureCalque(zone) + u'"');
    }
    for (int i = debut; i <= fin; ++i)
        page->CorpsHTML.Add(parser.GetTag(i)->Text());
}

int TDVDebCalque::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                           QList<TObject*>* LDV, bool InTableau, int& Index)
{
    // Recorded first because GetHTML reads the page back to place the pop-up.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    IDocumentDV* document = DocumentDV();
    if (!page || !document)
        return Index;
    // Generates the zone up to the class named here; the returned index lets the caller continue
    // after the elements already handled.
    Index = GenereCorpsZone(*this, *document, *page, QStringLiteral("TDVFinCalque"), PHtm, IdxPHtm,
                            TLQParTheme, LDV, InTableau, Index);
    return Index;
}

void TDVDebCalque::GenereCodeJavascript(const TObjetDV& Source, TStringList& Lines)
{
    // An element without a positive question number cannot trigger a condition.
    if (!DocumentDV() || Source.NoVulQuestion() <= 0)
        return;
    // The lookup uses the zone's page number, the same one GenereControleActivation stamps on the
    // condition lists.
    TLLiaisonQuest* liens = FListeConditions->GetItemPage(NoPage());
    if (!liens)
        return;
    const QList<TLiaisonQuestItem*>& choisis =
        liens->GetItemsCriteria(Source.NoVulQuestion(), TVariant(), {}, -1, TTypeDestinaire::tdAll, {});
    if (choisis.isEmpty())
        return;
    if (TypeAffichage == TTypeAffichageZoneCondition::tacCalque) {
        Lines.Add(
            Format(QStringLiteral("AfficheZoneCalque(ObjId, \"%s\", \"zoneaffichage_%d\", \"zonepopup\")"),
                   {NomZone(), AbsoluteIndex()}));
        return;
    }
    // By default the zone moves to the question itself.
    int cible = Source.AbsoluteIndex();
    if (dynamic_cast<const IQuestionQuali*>(&Source)) {
        // Answers are numbered from 1 in the link and from 0 among the children: SrceRepInt 3
        // targets Fils(2). A value of 0 gives -1 and leaves the question as target. Only the first
        // matching link decides the place.
        const int reponse = choisis.first()->SrceRepInt - 1;
        if (reponse >= 0 && reponse < Source.Count())
            cible = Source.Fils(reponse)->AbsoluteIndex();
    }
    Lines.Add(Format(QStringLiteral("DeplaceObj(ObjId,\"idx%d\")"), {cible}));
}

void TDVDebCalque::GenereControleActivation(TListPageLiaison& ListPageLiaison, QList<TObject*>& Temporaires)
{
    TLLiaisonQuest* page = ListPageLiaison.GetItemPage(NoPage());
    if (!page) {
        page = ListPageLiaison.Add();
        page->Nopage = NoPage();
        // The caller's list records the page entry created here and the copies made below, so that
        // these additions can be told apart from the document's own links.
        Temporaires.append(page);
    }
    for (int p = 0; p < FListeConditions->Count(); ++p) {
        TLLiaisonQuest* conditions = FListeConditions->Items(p);
        // The zone's own conditions are updated in place before being copied, so the copies carry
        // the current page and target.
        conditions->Nopage = NoPage();
        for (int k = 0; k < conditions->Count(); ++k) {
            TLiaisonQuestItem* lien = conditions->Items(k);
            lien->SetNoPage(NoPage());
            // The target is an element designated by its index, not a question.
            lien->SetIsQuestDest(false);
            lien->SetIndexDest(AbsoluteIndex());
            lien->MajObjetsFromObjLDV(DocumentDV());
            TLiaisonQuestItem* copie = page->Add();
            copie->Assign(*lien);
            // The copy resolves its own objects against the document after taking the values.
            copie->MajObjetsFromObjLDV(DocumentDV());
            Temporaires.append(copie);
        }
    }
}

void TDVDebCalque::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    if (!UseModeleCalqueZonQuestion)
        return;
    if (AllFiles()) {
        // The template is listed together with the files it uses; its scripts and style sheets go
        // to separate lists of the document, and only if the first step succeeds.
        if (AjouteFichiersModele(TSL, ModeleCalqueZonQuestion(), IsRecupFichierInterne()))
            if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV())) {
                GetScriptsFichierHTML(ModeleCalqueZonQuestion(), document->TmpJvsFile());
                GetFeuillesStyleFichierHTML(ModeleCalqueZonQuestion(), document->TmpCSSFile());
            }
    } else
        AjouteFichierAttache(TSL, ModeleCalqueZonQuestion());
}

void TDVDebCalque::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    const QString modele = ModeleCalqueZonQuestion();
    // A template that is not in use or not on disk has nothing to copy beyond what the base class
    // did.
    if (!UseModeleCalqueZonQuestion || !FileExists(modele))
        return;
    TStringList fichiers;
    // Gathers the template and its dependent files, which are then copied one by one without
    // overwriting.
    AjouteFichiersModele(fichiers, modele, false);
    for (int i = 0; i < fichiers.Count(); ++i) {
        QString stocke;
        CopieSansEcraser(Copies, Path, fichiers[i], stocke);
    }
}

int TDVDebCalque::ChangeLangueReference(qint32 LangueID)
{
    const int r = TObjetDV::ChangeLangueReference(LangueID);
    // The close label takes its translation in the new reference language; if there is none, the
    // current text stays.
    if (const int i = FTradTexteFermer.IndexOfLangueID(LangueID); i >= 0)
        FTexteFermer = FTradTexteFermer.GetChaine(i);
    // The path is replaced by the one resolved for the active language, so the result depends on
    // which language is active at the time of the call.
    FModeleCalqueZonQuestion = GetCheminFichierLangueActive(DocumentDV(), FModeleCalqueZonQuestion);
    return r;
}

TLObjLangue* TDVDebCalque::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    // A blank close label is not offered for translation.
    if (IDocumentDV* document = DocumentDV(); document && !FTexteFermer.trimmed().isEmpty()) {
        document->CheckTraduction(FTradTexteFermer, FTexteFermer);
        liste->Add(&FTradTexteFermer);
    }
    return liste;
}

// ---- end marker ----------------------------------------------------------------------------------

void TDVFinCalque::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(GetTypeObjet());
    FState = TChampsStringState::ssInvisible;
}

QString TDVFinCalque::GetTypeObjet() const
{
    return SFinAffichageLie;
}

void TDVFinCalque::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Ends the zone opened by TDVDebCalque::Actualise. The base refresh runs before this, while
    // the zone is still the current one.
    IODV.ObjInfoStructureDV().SetCalque(nullptr);
}

TObjetDV* TDVFinCalque::GetContainer() const
{
    // Gives null as long as no structure information has been attached to the marker.
    return FObjInfoStructure ? FObjInfoStructure->Calque() : nullptr;
}

void TDVFinCalque::GetHTML(TObject*, TStringList& TSL, bool)
{
    // Closes the content div left open by TDVDebCalque::GetHTML, so the two elements must come in
    // pairs for the page to stay balanced.
    TSL.Add(QStringLiteral("</DIV>"));
}

int TDVFinCalque::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                           bool, int& Index)
{
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, false);
    // The index is returned unchanged, since the marker covers just its own entry.
    return Index;
}
