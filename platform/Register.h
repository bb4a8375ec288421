// Register: puts every class of the layer that a stored layout may name into the class
// registry (Classes.h). The forms call it before they read a layout.
// It stands above every sub-folder of the layer, since it names classes of all of them.
//
// Offers: RegisterLayerClasses (once; later calls do nothing). Leaves out: the classes of the
// barcode component and of the program, which register themselves.
#pragma once

void RegisterLayerClasses();
