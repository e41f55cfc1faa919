/*
 * Keeps the media settings of one holder and moves them between three forms: a binary block, the
 * items of a classic question, and the settings in a label's braces. Position ties the object to
 * the classic question, so it has to be right before SetVultarQuestion or GetVultarQuestion runs;
 * MajIndex works it out from the holder, and Init ends by calling it. The picture path is stored
 * as given and resolved through the holder's document when CheminImage is asked, whereas the
 * stream and the classic items carry the stored form.
 */
#include "survey/model/tvultarmultimedia.h"

#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxexe.h"
#include "questionnaire/tstxquestion.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tstxtexte.h"
#include "questionnaire/tstxvideo.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/dvstextes.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjetdv.h"

namespace {

// The text between the first "{" and its matching "}"; empty without one.
QString BlocAccolades(const QString& texte)
{
    // Counting the depth lets a block hold braces of its own: in "a{b{c}d}e" the depth goes 1, 2,
    // 1, 0 and the result is "b{c}d". A brace that is never closed gives an empty text, the same
    // as no brace.
    const qsizetype debut = texte.indexOf(QLatin1Char('{'));
    if (debut < 0)
        return {};
    int profondeur = 0;
    for (qsizetype i = debut; i < texte.size(); ++i) {
        if (texte[i] == QLatin1Char('{')) {
            ++profondeur;
        } else if (texte[i] == QLatin1Char('}') && --profondeur == 0) {
            return texte.mid(debut + 1, i - debut - 1);
        }
    }
    return {};
}

} // namespace

// The holder and the element found for it survive a reset. Without an element Position also keeps
// its old value, since MajIndex then changes nothing.
void TVultarMultimedia::Init()
{
    TObjectWithStream::Init();
    Layout = -1;
    FCheminImage.clear();
    AffichageImage = 0;
    CheminVideo.clear();
    AffichageVideo = 0;
    CheminSon.clear();
    AffichageSon = 0;
    CheminTexte.clear();
    AffichageTexte = 0;
    CheminExecutable.clear();
    AffichageExecutable = 0;
    QuestionnaireVultar.clear();
    FAdresseWeb.clear();
    LaLargeur = 0;
    LaHauteur = 0;
    BasePath.clear();
    UseImageBasePath = false;
    MajIndex();
}

void TVultarMultimedia::MajIndex()
{
    // Not yet an element is asked again: an element under construction is
    // not one yet.
    if (!FElement && InheritsFrom(FOwner, QStringLiteral("TObjetDV")))
        FElement = FElementProprietaire ? FElementProprietaire : dynamic_cast<const TObjetDV*>(FOwner);
    // A child with index 0 gets Position 1; an index of -1 would give 0, the place of the question
    // itself.
    if (FElement)
        Position = FElement->IdxChild() + 1;
}

void TVultarMultimedia::Assign(const TVultarMultimedia& source)
{
    // Copying onto itself would replace the stored picture path by its resolved form.
    if (&source == this)
        return;
    // The path is taken as resolved by the source's holder, because this object may hang from
    // another document or from none. The holder, BasePath and UseImageBasePath are not copied.
    FCheminImage = source.CheminImage();
    AffichageImage = source.AffichageImage;
    CheminVideo = source.CheminVideo;
    AffichageVideo = source.AffichageVideo;
    CheminSon = source.CheminSon;
    AffichageSon = source.AffichageSon;
    CheminTexte = source.CheminTexte;
    AffichageTexte = source.AffichageTexte;
    CheminExecutable = source.CheminExecutable;
    AffichageExecutable = source.AffichageExecutable;
    QuestionnaireVultar = source.QuestionnaireVultar;
    FAdresseWeb = source.FAdresseWeb;
    DimensionAutomatique = source.DimensionAutomatique;
    LaHauteur = source.LaHauteur;
    LaLargeur = source.LaLargeur;
    // This is the source's place, not this holder's; a copy kept under another element needs
    // MajIndex afterwards.
    Position = source.Position;
    Layout = source.Layout;
}

QString TVultarMultimedia::CheminImage() const
{
    // The holder is tried as a document first, then as an element with a document; with any other
    // holder, or none, the path comes back as stored.
    if (const auto* document = dynamic_cast<const IDocumentDV*>(FOwner))
        return document->GetCheminFichierDocument(FCheminImage);
    if (const auto* element = dynamic_cast<const TCstmObjetDV*>(FOwner))
        return GetCheminFichierDocument(element->DocumentDV(), FCheminImage);
    return FCheminImage;
}

void TVultarMultimedia::SetLienWeb(const QString& value)
{
    if (!value.isEmpty())
        FAdresseWeb = value;
}

// Every look-up uses Position, and a null answer skips the item, so values from an earlier call
// stay. Call Init first when old paths must not remain.
void TVultarMultimedia::SetVultarQuestion(const TVultarQuestion& tvq)
{
    if (const TStxVideo* video = tvq.VoirVideo(Position)) {
        AffichageVideo = video->Quand;
        CheminVideo = video->Chemin;
    }
    if (const TStxTexte* texte = tvq.VoirTexte(Position)) {
        AffichageTexte = texte->Quand;
        CheminTexte = texte->Chemin;
    }
    if (const TStxSon* son = tvq.VoirSon(Position)) {
        AffichageSon = son->Quand;
        CheminSon = son->Chemin;
    }
    // Only the path is taken from a program item; AffichageExecutable keeps its value, and
    // GetVultarQuestion does not hand it on either.
    if (const TStxExe* exe = tvq.VoirExecutable(Position))
        CheminExecutable = exe->Chemin;
    if (const TStxBitmap* image = tvq.VoirImage(Position)) {
        FCheminImage = image->Chemin;
        AffichageImage = image->Quand;
    }
    if (const TStxQuestion* questionnaire = tvq.VoirQuestionnaire(Position))
        QuestionnaireVultar = questionnaire->Chemin;
}

// An empty path means no item, and its display code is then not passed on. Each item is built for
// Position and its ownership moves into the call.
void TVultarMultimedia::GetVultarQuestion(TVultarQuestion& tvq) const
{
    if (!CheminVideo.isEmpty()) {
        auto video = std::make_unique<TStxVideo>(Position);
        video->Quand = AffichageVideo;
        video->Chemin = CheminVideo;
        tvq.AjouteStx(Position, std::move(video));
    }
    if (!CheminTexte.isEmpty()) {
        auto texte = std::make_unique<TStxTexte>(Position);
        texte->Quand = AffichageTexte;
        texte->Chemin = CheminTexte;
        tvq.AjouteStx(Position, std::move(texte));
    }
    if (!CheminSon.isEmpty()) {
        auto son = std::make_unique<TStxSon>(Position);
        son->Quand = AffichageSon;
        son->Chemin = CheminSon;
        tvq.AjouteStx(Position, std::move(son));
    }
    if (!CheminExecutable.isEmpty()) {
        auto exe = std::make_unique<TStxExe>(Position);
        exe->Chemin = CheminExecutable;
        tvq.AjouteStx(Position, std::move(exe));
    }
    if (!FCheminImage.isEmpty()) {
        auto image = std::make_unique<TStxBitmap>(Position);
        image->Chemin = FCheminImage;
        // The code is narrowed to one byte, so 0 to 255 pass unchanged.
        image->Quand = static_cast<quint8>(AffichageImage);
        tvq.AjouteStx(Position, std::move(image));
    }
    if (!QuestionnaireVultar.isEmpty()) {
        auto questionnaire = std::make_unique<TStxQuestion>(Position);
        questionnaire->Chemin = QuestionnaireVultar;
        tvq.AjouteStx(Position, std::move(questionnaire));
    }
}

QString TVultarMultimedia::AppendTextPCE(const QString& libelle, bool useImageBasePath,
                                         const QString& basePath)
{
    BasePath = basePath;
    UseImageBasePath = useImageBasePath;
    const QString l = TrimCtl(libelle);
    const QString p = BlocAccolades(l);
    TStringList parametres;
    // The settings already in the label fill the list first; the media's values are then set in it
    // by name.
    DecoupeChaine(p, QLatin1Char(';'), parametres);

    // The array follows the order of the Layout codes: 1 gives "tile". The range test keeps -1,
    // meaning none, from being used as an index.
    static const char* const layouts[] = {"horizontal", "tile", "horizontalfixe"};
    if (Layout >= 0 && Layout <= 2)
        AffecteValeurGuillemets(parametres, QStringLiteral("@layout"), QString::fromLatin1(layouts[Layout]));
    static const char* const renderers[] = {"imageup", "imageleft", "imageonly", "textonly"};
    // The codes start at 22, so 23 picks entry 23 - 22 = 1, "imageleft".
    if (AffichageImage >= 22 && AffichageImage <= 25)
        AffecteValeurGuillemets(parametres, QStringLiteral("@renderer"),
                                QString::fromLatin1(renderers[AffichageImage - 22]));
    if (LaLargeur > 0)
        AffecteValeurGuillemets(parametres, QStringLiteral("@width"), QString::number(LaLargeur));
    if (LaHauteur > 0)
        AffecteValeurGuillemets(parametres, QStringLiteral("@height"), QString::number(LaHauteur));
    if (InheritsFrom(FOwner, QStringLiteral("TDVReponse")))
        if (const auto* reponse = dynamic_cast<const TObjetDV*>(FOwner)) {
            const QString information = reponse->InformationQuestion();
            if (!TrimCtl(information).isEmpty())
                AffecteValeurGuillemets(parametres, QStringLiteral("@i"), information);
        }
    const QString image = CheminImage();
    // Only the file name is written, behind BasePath when one is in use; the picture's own folder
    // is dropped. AttachedFilesPCE lists the resolved path under the same code 8, so the two
    // conditions must change together.
    if (AffichageImage == 8 && !image.isEmpty()) {
        const QString nom = ExtractFileName(image);
        AffecteValeurGuillemets(parametres, QStringLiteral("@image"),
                                UseImageBasePath && !TrimCtl(BasePath).isEmpty()
                                    ? AjouteSeparateurFinal(BasePath, true) + nom
                                    : nom);
    }

    QString joint;
    for (int i = 0; i < parametres.Count(); ++i)
        joint = ConcateneAvecSeparateur(joint, parametres[i], QStringLiteral(";"));
    // With nothing to set, the label comes back trimmed but otherwise as it was.
    if (joint.isEmpty())
        return l;
    if (!p.isEmpty()) {
        QString r = l;
        return r.replace(r.indexOf(p), p.size(), joint);
    }
    return l + QLatin1Char('{') + joint + QLatin1Char('}');
}

// False also covers a picture that is already in the list, so it does not mean that the label
// shows none.
bool TVultarMultimedia::AttachedFilesPCE(TStringList& ts) const
{
    const QString image = CheminImage();
    if (AffichageImage != 8 || image.isEmpty() || ts.IndexOf(image) >= 0)
        return false;
    ts.Add(image);
    return true;
}

// Fields carry no marks and are known by their order alone, so a new one can only go at the end,
// here and in SaveStream. A block that ends early leaves the remaining fields at their present
// values.
void TVultarMultimedia::LoadStream(TStream& block)
{
    const auto texte = [&block](QString& champ) {
        if (!block.AtEnd())
            StreamReadAnsiStr(block, champ);
    };
    const auto entier = [&block](qint32& champ) {
        if (!block.AtEnd())
            champ = StreamReadInt32(block);
    };
    texte(FCheminImage);
    entier(AffichageImage);
    texte(CheminVideo);
    entier(AffichageVideo);
    texte(CheminSon);
    entier(AffichageSon);
    texte(CheminTexte);
    entier(AffichageTexte);
    texte(CheminExecutable);
    entier(AffichageExecutable);
    texte(QuestionnaireVultar);
    texte(FAdresseWeb);
    if (!block.AtEnd())
        DimensionAutomatique = StreamReadBool(block);
    // Height comes before width here and in SaveStream; swapping them on one side would exchange
    // the two sizes.
    entier(LaHauteur);
    entier(LaLargeur);
    entier(Layout);
}

// Each field is written even when empty or 0, since a gap would shift what LoadStream reads next.
// Position is left out, as it follows from the holder.
void TVultarMultimedia::SaveStream(TStream& block)
{
    StreamWriteAnsiStr(block, FCheminImage);
    StreamWriteInt32(block, AffichageImage);
    StreamWriteAnsiStr(block, CheminVideo);
    StreamWriteInt32(block, AffichageVideo);
    StreamWriteAnsiStr(block, CheminSon);
    StreamWriteInt32(block, AffichageSon);
    StreamWriteAnsiStr(block, CheminTexte);
    StreamWriteInt32(block, AffichageTexte);
    StreamWriteAnsiStr(block, CheminExecutable);
    StreamWriteInt32(block, AffichageExecutable);
    StreamWriteAnsiStr(block, QuestionnaireVultar);
    StreamWriteAnsiStr(block, FAdresseWeb);
    StreamWriteBool(block, DimensionAutomatique);
    StreamWriteInt32(block, LaHauteur);
    StreamWriteInt32(block, LaLargeur);
    StreamWriteInt32(block, Layout);
}
