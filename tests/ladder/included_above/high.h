// Above low.h, which must not include it.
#pragma once
