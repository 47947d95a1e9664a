# Child-directed speech from a synthesised word, by PSOLA (overlap-add), which keeps the
# consonants clear: the word is slowed by `stretch`, its own pitch movement widened by `expand`
# around its mean, a rise of `rise` cents over the first third and a fall to `fall` cents over
# the next half laid over it, and the whole raised by `shift` cents.
# praat --run child.praat IN.wav OUT.wav STRETCH EXPAND RISE FALL SHIFT
form child
  sentence infile
  sentence outfile
  real stretch 1.0
  real expand 1.0
  real rise 0
  real fall 0
  real shift 0
endform
s = Read from file: infile$
dur = Get total duration
m = To Manipulation: 0.01, 75, 600
pt = Extract pitch tier
med = Get mean (points): 0, 0
Formula: "med * (self / med) ^ expand * 2 ^ ((shift + (if x < 0.3 * dur then rise * x / (0.3 * dur) else rise - (rise - fall) * min(1, (x - 0.3 * dur) / (0.5 * dur)) fi)) / 1200)"
selectObject: m
dt = Create DurationTier: "d", 0, dur
Add point: 0, stretch
selectObject: m, dt
Replace duration tier
selectObject: m, pt
Replace pitch tier
selectObject: m
r = Get resynthesis (overlap-add)
Save as WAV file: outfile$
