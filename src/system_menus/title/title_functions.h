#pragma once
// The title script's globals (InitTitle, the loaders, the items, pages,
// seen flags and recollections), provided before the script engine starts,
// and the scenario's "seen" reports: its gallery service, which the game
// installs.
class gallery_service;

void InstallTitleFunctions();
gallery_service& TitleGallery();
