// A white image at a chosen resolution, the page the painting tests draw on and measure.
#pragma once

#include <QImage>

#include <cmath>

// A white image that reports dpi pixels per inch on both axes.
inline QImage WhiteImage(int width, int height, int dpi) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dpm = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  return image;
}
