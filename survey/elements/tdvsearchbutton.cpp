/*
 * Describes a button that opens a search window for the text typed in a question, and writes its
 * HTML into the survey page. The button sends its own index, the question's number and the typed
 * text to the server, and names the form fields that are to receive the result. Those fields come
 * from lines of the form number=value, which Actualise keeps in step when questions are
 * renumbered. Stored file names are raw; the getters resolve them against the document, and the
 * attachment, copy and HTML code goes through the getters.
 */
#include "survey/elements/tdvsearchbutton.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/tlobjlangue.h"
#include "base/ttagparserhtml.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {

const QString SBoutonRechercher = QStringLiteral("Bouton rechercher");

// The first name=value pair of a line, the name trimmed.
QString NomLigneRecherche(const QString& ligne)
{
    // Without an equals sign the whole line is the name; " 12 =NOM" gives "12".
    const qsizetype i = ligne.indexOf(u'=');
    return (i < 0 ? ligne : ligne.left(i)).trimmed();
}

QString ValeurLigneRecherche(const QString& ligne)
{
    // Cuts at the first equals sign only, so "12=A=B" gives "A=B"; a line without one gives an
    // empty value.
    const qsizetype i = ligne.indexOf(u'=');
    return i < 0 ? QString() : ligne.mid(i + 1);
}

// A field of the page form as a script expression: a bare name would be
// taken for a script variable.
QString ChampFormulaireRecherche(const QString& nom)
{
    return QStringLiteral("document.MRLFLD.") + nom;
}

} // namespace

void TDVSearchButton::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SBoutonRechercher);
    Trier = false;
    ChampAffichRecherche.clear();
    EffaceQuestAttache = false;
    UseAdresseRecupChaineConnexion = false;
    IsImageBouton = false;
    SepateurEnrichissement = u'/';
    NbElementRecherche = 100;
    HeightPopup = WidthPopup = 300;
    AdresseRecupChaineConnexion.clear();
    FImageBouton.clear();
    ChampDeRecherche.clear();
    CheminServeurBase.clear();
    TableDeRecherche.clear();
    FChaineConnexion.clear();
    LstChampAffichage.Clear();
    ChampsArecuperer.Clear();
    CaptionBouton.clear();
    FFichierModeleAideSaisie.clear();
    TradCaptionBouton.Clear();
}

QString TDVSearchButton::GetTypeObjet() const
{
    return SBoutonRechercher;
}

TTypeConnexion TDVSearchButton::TypeChaineConnexion() const
{
    // Worked out from the connection string at each call, so it follows any change of that string
    // and needs no storing.
    return static_cast<TTypeConnexion>(GetTypeConnexionFichier(FChaineConnexion));
}

QString TDVSearchButton::ImageBouton() const
{
    return GetCheminFichierDocument(DocumentDV(), FImageBouton);
}

QString TDVSearchButton::FichierModeleAideSaisie() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierModeleAideSaisie);
}

QString TDVSearchButton::ChaineConnexion() const
{
    // Only these two kinds name a file to be resolved against the document; any other connection
    // string is returned unchanged.
    const TTypeConnexion genre = TypeChaineConnexion();
    if (genre == TTypeConnexion::tcCSV || genre == TTypeConnexion::tcVultar)
        return GetCheminFichierDocument(DocumentDV(), FChaineConnexion);
    return FChaineConnexion;
}

void TDVSearchButton::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The fields are written in a frame of their own after the base record. LoadStream reads them
    // by position, so the order here is the format, and a new field belongs at the end.
    EcritCadreAction(Flx, [&](TStream& b) {
        StreamWriteBool(b, IsImageBouton);
        StreamWriteAnsiStr(b, FImageBouton);
        StreamWriteInt32(b, WidthPopup);
        StreamWriteInt32(b, HeightPopup);
        // Written as a one-character text; LoadStream takes the first character back.
        StreamWriteAnsiStr(b, QString(SepateurEnrichissement));
        StreamWriteAnsiStr(b, FChaineConnexion);
        StreamWriteInt32(b, NbElementRecherche);
        StreamWriteAnsiStr(b, ChampDeRecherche);
        StreamWriteAnsiStr(b, TableDeRecherche);
        StreamWriteAnsiStr(b, CheminServeurBase);
        StreamWriteBool(b, EffaceQuestAttache);
        StreamWriteBool(b, UseAdresseRecupChaineConnexion);
        StreamWriteAnsiStr(b, AdresseRecupChaineConnexion);
        StreamWriteAnsiStr(b, LstChampAffichage.Text());
        StreamWriteAnsiStr(b, ChampsArecuperer.Text());
        StreamWriteInt32(b, NoQuestRecherche);
        StreamWriteAnsiStr(b, FFichierModeleAideSaisie);
        StreamWriteAnsiStr(b, CaptionBouton);
        StreamWriteAnsiStr(b, ChampAffichRecherche);
    });
}

void TDVSearchButton::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    TMemoryStream b;
    // Without a frame the base part is still loaded and the button's own fields keep their values.
    if (!LitCadreAction(Flx, b))
        return;
    LecteurChamps l(b);
    l.Bool(IsImageBouton);
    l.Ansi(FImageBouton);
    l.Int(WidthPopup);
    l.Int(HeightPopup);
    QString texte;
    // An empty text has no first character, so the current separator is kept.
    if (l.Ansi(texte) && !texte.isEmpty())
        SepateurEnrichissement = texte.at(0);
    l.Ansi(FChaineConnexion);
    l.Int(NbElementRecherche);
    l.Ansi(ChampDeRecherche);
    l.Ansi(TableDeRecherche);
    l.Ansi(CheminServeurBase);
    l.Bool(EffaceQuestAttache);
    l.Bool(UseAdresseRecupChaineConnexion);
    l.Ansi(AdresseRecupChaineConnexion);
    // The result is tested because texte is shared: after a failed read it could still hold the
    // separator and end up as the list's content.
    if (l.Ansi(texte))
        LstChampAffichage.SetText(texte);
    if (l.Ansi(texte))
        ChampsArecuperer.SetText(texte);
    l.Int(NoQuestRecherche);
    l.Ansi(FFichierModeleAideSaisie);
    l.Ansi(CaptionBouton);
    l.Ansi(ChampAffichRecherche);
}

TLObjLangue* TDVSearchButton::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    // An image button shows no caption, so its caption is not offered for translation. The list
    // receives a pointer to this button's own member, so it must not outlive the button.
    if (IDocumentDV* document = DocumentDV(); document && !IsImageBouton) {
        document->CheckTraduction(TradCaptionBouton, CaptionBouton);
        liste->Add(&TradCaptionBouton);
    }
    return liste;
}

void TDVSearchButton::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVSearchButton::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                              bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    // An index outside the page list writes no HTML. Index is returned unchanged in both cases.
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, InTableau);
    return Index;
}

void TDVSearchButton::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    if (IsImageBouton)
        AjouteFichierAttache(TSL, ImageBouton());
    const QString aide = FichierModeleAideSaisie();
    TTagParserHTML parser;
    // The template is listed only if it can be loaded, since the files it refers to are found by
    // parsing it.
    if (!aide.isEmpty() && parser.LoadFromFile(ResolveExistingPath(aide), true)) {
        AjouteFichierAttache(TSL, aide);
        TStringList fichiers;
        parser.FichiersAttache(fichiers);
        // Files already in the list, from this object or from others, are not added twice.
        for (int i = 0; i < fichiers.Count(); ++i)
            if (TSL.IndexOf(fichiers[i]) < 0)
                TSL.Add(fichiers[i]);
    }
    const QString source = ChaineConnexion();
    if (TypeChaineConnexion() == TTypeConnexion::tcCSV)
        AjouteFichierAttache(TSL, source);
    else if (TypeChaineConnexion() == TTypeConnexion::tcVultar && FileExists(source)) {
        // This kind of source goes with a second file of the same name ending in ".p", so both are
        // listed, and only when the first exists.
        AjouteFichierAttache(TSL, source);
        if (TSL.IndexOf(ChangeFileExt(source, QStringLiteral(".p"))) < 0)
            TSL.Add(ChangeFileExt(source, QStringLiteral(".p")));
    }
}

void TDVSearchButton::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    FFieldName = GetTypeObjet();
    // The numbers below are shifted only when this update renumbers questions; shifting them at
    // other times would point the button at the wrong ones.
    if (!RenumeroteQuestions(IODV))
        return;
    NoQuestRecherche = DecaleNoQuestion(NoQuestRecherche, IODV);
    for (int i = 0; i < ChampsArecuperer.Count(); ++i) {
        bool nombre = false;
        // Lines whose name is not a number do not refer to a question and stay as they are.
        const qint32 n = NomLigneRecherche(ChampsArecuperer[i]).toInt(&nombre);
        if (!nombre)
            continue;
        const qint32 nouveau = DecaleNoQuestion(n, IODV);
        // If question 12 becomes 14, "12=NOM" is rewritten as "14=NOM". Lines whose number does
        // not move are left untouched, spacing included.
        if (nouveau != n)
            ChampsArecuperer.Put(
                i, Format(QStringLiteral("%d=%s"), {nouveau, ValeurLigneRecherche(ChampsArecuperer[i])}));
    }
}

QString TDVSearchButton::ListeCibles() const
{
    // The result is pasted into the script call as its last argument, so "null" here is the
    // script's null value.
    if (TypeChaineConnexion() != TTypeConnexion::tcVultar)
        return QStringLiteral("null");
    // Null when there is no document or it is of another class; each target is then written as a
    // plain field.
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    QStringList items;
    for (int i = 0; i < ChampsArecuperer.Count(); ++i) {
        const QString n = NomLigneRecherche(ChampsArecuperer[i]);
        const TObjetDV* question = nullptr;
        if (document) {
            // GetObjInfoStructure is called through a non-const pointer, hence the cast in this
            // const method.
            TObjetDV* moi = const_cast<TDVSearchButton*>(this);
            const TObjInfoStructureDV* s = moi->GetObjInfoStructure();
            // The number is looked up within the button's own sub-questionnaire, when it has one.
            // A negative index means no such question.
            const int idx = document->IndexOfNoVulQuestion(n.toInt(), s ? s->SousQuestionnaire() : nullptr);
            question = idx >= 0 ? document->GetObjetDV(idx) : nullptr;
        }
        const auto* quali = dynamic_cast<const IQuestionQuali*>(question);
        // Also true when no question was found, since casting a null pointer gives null. Question
        // 5 then becomes the field Q5.
        if (!quali) {
            items << ChampFormulaireRecherche(QStringLiteral("Q") + n);
            continue;
        }
        // A single-choice question has one field for all its answers, numbered R1.
        if (quali->RepQuali() == TTypeRepQuali::tqUneSeule) {
            items << ChampFormulaireRecherche(QStringLiteral("Q%1R1").arg(n));
            continue;
        }
        // Entry 0 is skipped: a Count of 4 gives the fields Q12R1, Q12R2 and Q12R3.
        for (int r = 1; r < question->Count(); ++r)
            items << ChampFormulaireRecherche(QStringLiteral("Q%1R%2").arg(n).arg(r));
    }
    // With no target lines this is an empty array, not null.
    return QStringLiteral("new Array(%1)").arg(items.join(u','));
}

void TDVSearchButton::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // For question 4 and a button at index 17 the address holds "FIND=4_17"; it ends with "TEXT="
    // so that the browser can append what was typed.
    const QString adresse =
        Format(QStringLiteral("vultar.dll?FIND=%d_%d&TEXT="), {NoQuestRecherche, AbsoluteIndex()});
    // The script strings are in single quotes because both forms below place the call inside a
    // double-quoted onclick. The window name carries the button's index, so each button has its
    // own window.
    const QString appel =
        Format(QStringLiteral("FenetrePopup('%s'+document.MRLFLD.Q%d.value,'SEARCH_%d','width=%d,height=%d,"
                              "scrollbars',%d,%s)"),
               {adresse, NoQuestRecherche, AbsoluteIndex(), WidthPopup, HeightPopup, NoQuestRecherche,
                ListeCibles()});
    // The image is referred to by its bare file name, so it must lie in the same folder as the
    // page.
    if (IsImageBouton)
        TSL.Add(
            Format(QStringLiteral("<a href=\"javascript:void(0)\" onclick=\"javascript:%s\"><img src=\"%s\" "
                                  "border=\"0\"></a>"),
                   {appel, ExtractFileName(ImageBouton())}));
    else
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"BUTTON\" NAME=\"NEW%d\" VALUE=\" %s \" onclick=\"%s\">"),
                       {AbsoluteIndex(), CaptionBouton, appel}));
}

void TDVSearchButton::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    QString stocke;
    // The name handed back in stocke is not used: copying leaves the button's stored file names as
    // they are.
    CopieSansEcraser(Copies, Path, FichierModeleAideSaisie(), stocke);
    if (IsImageBouton)
        CopieSansEcraser(Copies, Path, ImageBouton(), stocke);
}

int TDVSearchButton::ChangeLangueReference(qint32 LangueID)
{
    const int r = TObjetDV::ChangeLangueReference(LangueID);
    // Without a translation in that language the caption stays as it was.
    if (const int i = TradCaptionBouton.IndexOfLangueID(LangueID); i >= 0)
        CaptionBouton = TradCaptionBouton.GetChaine(i);
    // LangueID only chooses the caption; these two names are replaced by what the document gives
    // for its active language.
    FFichierModeleAideSaisie = GetCheminFichierLangueActive(DocumentDV(), FFichierModeleAideSaisie);
    FImageBouton = GetCheminFichierLangueActive(DocumentDV(), FImageBouton);
    return r;
}

void TDVSearchButton::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // When the copy is for the notes attribute alone, the base class has done all there is to do.
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    const auto* s = dynamic_cast<const TDVSearchButton*>(&Source);
    // A source of another type gives only its common part, already copied above.
    if (!s)
        return;
    IsImageBouton = s->IsImageBouton;
    FImageBouton = s->FImageBouton;
    WidthPopup = s->WidthPopup;
    HeightPopup = s->HeightPopup;
    SepateurEnrichissement = s->SepateurEnrichissement;
    // Takes the resolved connection rather than the stored one: a file name is resolved by the
    // source's document, which may differ from this button's. The help template below is taken the
    // same way.
    FChaineConnexion = s->ChaineConnexion();
    NbElementRecherche = s->NbElementRecherche;
    ChampDeRecherche = s->ChampDeRecherche;
    TableDeRecherche = s->TableDeRecherche;
    CheminServeurBase = s->CheminServeurBase;
    EffaceQuestAttache = s->EffaceQuestAttache;
    UseAdresseRecupChaineConnexion = s->UseAdresseRecupChaineConnexion;
    AdresseRecupChaineConnexion = s->AdresseRecupChaineConnexion;
    LstChampAffichage.Assign(s->LstChampAffichage);
    ChampsArecuperer.Assign(s->ChampsArecuperer);
    NoQuestRecherche = s->NoQuestRecherche;
    FFichierModeleAideSaisie = s->FichierModeleAideSaisie();
    CaptionBouton = s->CaptionBouton;
    ChampAffichRecherche = s->ChampAffichRecherche;
}
