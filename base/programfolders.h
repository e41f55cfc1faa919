#pragma once
#include <QString>

// Where the maker's programs keep their resources and files: the maker's and
// each product's registry keys (under HKEY_LOCAL_MACHINE) with their
// "ResourceDir" values, and the maker's folders under the shared documents
// and the user's application data folders. Read afresh at every call. Every
// folder returned that is not empty ends with a separator; an empty text
// means the key, value or system folder is missing.

// This program's entry in the product table.
constexpr int ProduitVultar7 = 43;

inline const QString SNomDossierEditeur = QStringLiteral("Marlow-Field");

QString GetCleEditeur(); // "SOFTWARE\Marlow Field\"
// Key and display name of a product; the index is taken modulo 128.
QString ProductRegistryKey(int produit);
QString GetNomProduit(int produit);

QString GetResourceDirEditeur();
QString GetResourceDirProduit(int produit);
QString GetDossierRessourcesEditeur();
// The product key's "ResourceDir"; else the maker's resource folder followed
// by the product name; else the maker documents folder of the product.
QString GetDossierRessources(int produit);

QString GetDossierDocumentsEditeur(); // shared documents + "Marlow-Field"
QString GetDossierDocumentsProduit(int produit);
QString GetDossierAppDataEditeur(); // user's application data + "Marlow-Field"
QString GetDossierAppDataProduit(int produit);
QString GetDossierCommun(); // maker documents folder + "common"
