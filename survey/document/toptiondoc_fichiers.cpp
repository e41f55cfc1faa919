// The files the document options name: collected to deploy or copy a
// survey, and moved when the document goes to another folder.
#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/textfunctions.h"
#include "base/trd_stylesinspector.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tdvinfomodelecss.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/dvsnavigationframes.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/scriptsbalises.h"

#include <memory>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Gathers the paths of the files that the options refer to into the caller's list, without empty
// or repeated lines. AttachedFiles collects each group in a scratch list, merges it, and empties
// the scratch list before the next group. When the HTML template is among the files found, its
// line goes to CopieModeleTemporaire, which copies the template and its frames to a temporary
// folder, edits the copies and points the list at them. The calendar and upload methods fill a
// list on their own, without that copying.
void AjouteSansDoublonOptions(TStringList& liste, const QString& ligne)
{
    if (!ligne.isEmpty() && liste.IndexOf(ligne) < 0)
        liste.Add(ligne);
}

// The scripts and style sheets a page loads go to the document's work lists.
void NoteScriptsEtFeuillesOptions(TLDVNode* document, const QString& page)
{
    TTagParserHTML parser;
    // With no document, or a page that cannot be parsed, both work lists stay as they were.
    if (!document || !parser.LoadFromFile(ResolveExistingPath(page), true))
        return;
    GetScriptsBalises(parser, document->TmpJvsFile());
    GetFeuillesStyleBalises(parser, document->TmpCSSFile());
}

// The folder where the template and its frames are copied, inside the
// shared temporary folder: this run's own, made in one step under a name no
// one can foresee and open to this user only, so that no other user can put
// a link there under a name a copy takes. Removed when the program ends.
QString DossierTemporaireModele()
{
    static std::unique_ptr<QTemporaryDir> dossier;
    const QString temp = GetRepTemp();
    // The folder is kept between calls while these checks hold; a changed temporary path or a
    // deleted folder brings a new one. Replacing the pointer destroys the earlier QTemporaryDir,
    // which removes its folder, so paths handed out before that no longer hold.
    if (!dossier || !dossier->isValid() || !dossier->path().startsWith(temp) ||
        !QFileInfo(dossier->path()).isDir())
        dossier = std::make_unique<QTemporaryDir>(temp + QStringLiteral("modele-XXXXXX"));
    if (!dossier->isValid())
        throw EFichierNonGenere(TexteFichierNonGenere(
            QStringLiteral("Impossible de créer un dossier dans %1 (%2)").arg(temp, dossier->errorString())));
    return IncludeTrailingPathDelimiter(dossier->path());
}

// The line of L naming `fichier` (alone or as the file of a "file=name"
// line); -1.
int IndexFichierOptions(const TStringList& L, const QString& fichier)
{
    for (int i = 0; i < L.Count(); ++i) {
        const QString ligne = L.Strings(i);
        // Only the part before the first "=" is compared: "C:\m\a.htm=a.htm" and "C:\m\a.htm" both
        // match the file C:\m\a.htm, whatever the case of the letters.
        const int egal = ligne.indexOf(QLatin1Char('='));
        const QString nom = egal < 0 ? ligne : ligne.left(egal);
        if (nom.compare(fichier, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The path to read goes on the left and the bare name on the right, the order IndexFichierOptions
// expects. Both values go through one arg call, so a "%2" inside a path is not taken for a
// placeholder.
QString LigneCopieOptions(const QString& source, const QString& nom)
{
    return QStringLiteral("%1=%2").arg(source, nom);
}

} // namespace

void TOptionDoc::AttachedFiles(TStringList& AList, const QString&)
{
    TLDVNode* document = LDVNode();
    TStringList L;
    const auto ajouteL = [&AList, &L] {
        AjouteLignesAbsentes(L, AList);
        L.Clear();
    };

    if (AllFiles && UseModeleBulleAideInformation) {
        const QString modele = CheminDocument(ModeleBulleAideInformation);
        if (ListeFichiersModeleHTML(modele, L)) {
            // The template's own line is dropped here, so this group adds just the files the
            // template uses.
            if (const int i = IndexFichierOptions(L, ResolveExistingPath(modele)); i >= 0)
                L.Delete(i);
            AjouteLignesAbsentes(L, AList);
            NoteScriptsEtFeuillesOptions(document, modele);
        }
        // Clearing outside the test also discards whatever a failed listing may have left, which
        // would otherwise slip into the next group.
        L.Clear();
    }
    if (AllFiles && NbTentative > 0 && !IsMessageExclusionTxt) {
        if (ListeFichiersModeleHTML(MessageExclusionHTML(), L))
            AjouteLignesAbsentes(L, AList);
        L.Clear();
    }

    const QString modeleHTML = FichierModeleHTML();
    // The test reads the raw field while the path comes from the getter; the two can differ, and
    // CopieModeleTemporaire compares them to choose the frame address.
    if (AllFiles && !FFichierModeleHTML.isEmpty() && FichierCadre().isEmpty()) {
        for (const TStringList* edites : {&LstFichEditDVS, &LstFichEditDVSAccueil, &LstFichEditDVSFin})
            for (int i = 0; i < edites->Count(); ++i) {
                // The path is the value of a "key=path" line: "x=C:\p\a.htm" gives the line
                // "C:\p\a.htm=a.htm". Entries whose file no longer exists are skipped.
                const QString chemin = edites->ValueFromIndex(i);
                if (!chemin.isEmpty() && FileExists(chemin))
                    AjouteSansDoublonOptions(L, LigneCopieOptions(chemin, ExtractFileName(chemin)));
            }
    }
    // L still holds the edited pages here, so they reach AList even when the template cannot be
    // listed.
    if (AllFiles) {
        if (ListeFichiersModeleHTML(modeleHTML, L)) {
            NoteScriptsEtFeuillesOptions(document, modeleHTML);
            const QString modeleResolu = ResolveExistingPath(modeleHTML);
            if (const int ligne = IndexFichierOptions(L, modeleResolu); ligne >= 0)
                CopieModeleTemporaire(L, ligne, modeleResolu);
        }
        ajouteL();
    } else if (!modeleHTML.isEmpty() && FileExists(modeleHTML)) {
        AjouteSansDoublonOptions(AList, ResolveExistingPath(modeleHTML));
    }

    if (UseSymboleObligatoire && !ImageSymboleObligatoire.isEmpty())
        AjouteSansDoublonOptions(AList, ImageSymboleObligatoire);
    // Image names left empty are filtered out by the helper.
    if (UseModeleCaseQuali)
        for (const QString& image : {ModeleCaseQualiUniqueChecked(), ModeleCaseQualiUniqueEmpty(),
                                     ModeleCaseQualiMultipleChecked(), ModeleCaseQualiMultipleEmpty(),
                                     ModeleCaseQualiMultipleDisabled(), ModeleCaseQualiUniqueDisabled()})
            AjouteSansDoublonOptions(AList, image);
    if (UseMrlCommonJs())
        AjouteSansDoublonOptions(AList, MrlfldCommonJs());
    if (UseDvsObjectsJs())
        AjouteSansDoublonOptions(AList, DvsObjectsJs());
}

// The template goes to a folder of its own in the temporary folder under its
// own name, its frames beside it with their resources made local and the
// frame navigation script inserted; the frame set then opens the survey's
// frame through the server.
void TOptionDoc::CopieModeleTemporaire(TStringList& L, int Ligne, const QString& Modele)
{
    TLDVNode* document = LDVNode();
    const QString nomModele = ExtractFileName(Modele);
    const QString dossierTemp = DossierTemporaireModele();
    const QString T = dossierTemp + nomModele;
    // Put replaces the line in place, so the positions of the other lines stay valid.
    L.Put(Ligne, LigneCopieOptions(T, nomModele));
    CopieFichierGenere(Modele, T);
    TStringList F;
    // The frame names come from the original template, so relative ones are resolved against its
    // folder further down, not against the temporary one.
    ListeFramesHTML(Modele, F);

    TDVInfoModeleCSS& css = ModeleCSSCustomized();
    if (css.IsCustomized() && css.IsPourModele(Modele)) {
        AjouteLignesAbsentes(css.AttachedFiles(), L);
        if (document) {
            TRD_StylesInspector inspecteur;
            TStringList& feuilles = document->TmpCSSFile();
            bool enregistre = false;
            // The result leaves the lambda through the captured reference; the lists are changed
            // only if the inspector reports that it saved.
            GenereFichier([&] { enregistre = inspecteur.AnalyseAndSave(feuilles, css.CSS, dossierTemp); });
            if (enregistre)
                for (int i = 0; i < feuilles.Count(); ++i) {
                    const QString copie = dossierTemp + ExtractFileName(feuilles.Strings(i));
                    // L must be searched before the Put on feuilles below, since the search uses
                    // the old path of the sheet.
                    if (const int l = IndexFichierOptions(L, feuilles.Strings(i)); l >= 0)
                        L.Put(l, copie);
                    feuilles.Put(i, copie);
                }
        }
    }

    const QString cadre = FichierCadre();
    // The position is taken from the names as the template writes them; it stays -1 when there is
    // no survey frame or it is not in F.
    const int noCadre = cadre.isEmpty() ? -1 : F.IndexOf(cadre);
    const QString dossierModele = ExtractFilePath(Modele);
    for (int i = 0; i < F.Count(); ++i) {
        QString frame = F.Strings(i);
        // With the template in C:\m\, the frame "menu.htm" is looked for as C:\m\menu.htm.
        if (!HasDrive(frame))
            frame = CheminAbsolu(dossierModele, frame, SeparateurDe(dossierModele));
        const QString existant = ResolveExistingPath(frame);
        if (existant.isEmpty() || !FileExists(existant))
            continue;
        // A frame not listed in L is left alone. Once handled, its line names the copy, so a
        // second mention of the same frame finds no line and is skipped.
        const int l = IndexFichierOptions(L, existant);
        if (l < 0)
            continue;
        const QString copie = dossierTemp + ExtractFileName(existant);
        L.Put(l, LigneCopieOptions(copie, ExtractFileName(existant)));
        CopieFichierGenere(existant, copie);
        TTagParserHTML page;
        page.LoadFromFile(copie, true);
        // The original path is passed because the page's relative links start from there, although
        // the page was loaded from the copy.
        LocaliseRessourcesHTML(page, existant, nullptr, ExtractFilePath(existant));
        GenereFichier([&] {
            // The page must be saved first: the navigation script is inserted into the file on
            // disk, and a later save would overwrite it.
            page.SaveToFile(copie, EncodagePageHTML(page));
            InsereScriptNavigationFrames(copie, noCadre);
        });
    }

    if (cadre.isEmpty())
        return;
    TTagParserHTML cadres;
    cadres.LoadFromFile(T, true);
    const int balise =
        ChercheTagParam(QStringLiteral("FRAME"), QStringLiteral("SRC"), cadre, cadres, 0, false);
    if (balise < 0)
        return;
    QString source = QStringLiteral("VULTAR.DLL");
    // The language is added only when the document is translated, its active language is not the
    // reference one, and the getter gives another template than the raw field. For language EN the
    // address ends in "?LNG=EN".
    if (document && document->Traduire() && document->LangueActive() != document->LangueReference() &&
        FFichierModeleHTML.compare(FichierModeleHTML(), Qt::CaseInsensitive) != 0)
        source += QStringLiteral("?LNG=") + document->LangueActive();
    TTag* tag = cadres.GetTag(balise);
    tag->SetValeurParam(tag->IndexOf(QStringLiteral("SRC")), source);
    GenereFichier([&] { cadres.SaveToFile(T, EncodagePageHTML(cadres)); });
}

void TOptionDoc::GetFichiersCalendrier(TStringList& AList)
{
    const QString C = Calendrier();
    TLDVNode* document = LDVNode();
    // The suffix is the reference language, "_FR" for FR, or a lone "_" without a document. The
    // file with the suffix is preferred and the plain one is the fallback.
    const QString CL =
        C.isEmpty()
            ? QString()
            : AjouteSuffixeNom(C, QLatin1Char('_') + (document ? document->LangueReference() : QString()));
    if (!CL.isEmpty() && FileExists(CL))
        AjouteSansDoublonOptions(AList, ResolveExistingPath(CL));
    else if (!C.isEmpty() && FileExists(C))
        AjouteSansDoublonOptions(AList, ResolveExistingPath(C));
    if (CL.isEmpty())
        return;
    if (IsPopUpCalendar) {
        // The script is named after the suffixed file, even when the plain calendar was the one
        // added above.
        const QString script = ChangeFileExt(CL, QStringLiteral(".js"));
        if (FileExists(script))
            AjouteSansDoublonOptions(AList, ResolveExistingPath(script));
    } else {
        TStringList modeles;
        ListeFichiersMasque(RepertoireModeleCalendrier() + QStringLiteral("*.*"), modeles, false);
        for (int i = 0; i < modeles.Count(); ++i)
            AjouteSansDoublonOptions(AList, modeles.Strings(i));
    }
}

void TOptionDoc::GetFichiersUpload(TStringList& AList)
{
    TStringList fichiers;
    ListeFichiersMasque(RepertoireUploadFlash() + QStringLiteral("*.*"), fichiers, false);
    for (int i = 0; i < fichiers.Count(); ++i)
        AjouteSansDoublonOptions(AList, fichiers.Strings(i));
}
